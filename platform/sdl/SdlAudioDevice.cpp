#include "platform/sdl/SdlAudioDevice.h"

namespace platform {

namespace {
// Music (the clips under Music/BGM/) is streamed from its compressed file;
// every other sound is short, decoded once and kept.
bool Streamed(const AudioClip& clip) {
    return clip.IsMusic();
}
}  // namespace

void SdlAudioDevice::Play(int source, const AudioClipRef& clip, bool loop, float volume) {
    if (!clip) return;
    if (Streamed(*clip)) {
        mixer->Release(source);
        mixer->PlayMusic(source, clip->file, loop, volume);
        return;
    }
    mixer->StopMusic(source);
    const SdlMixer::Effect* effect = mixer->EffectOf(clip->file);
    if (!effect) return;
    const int channel = mixer->ChannelFor(source);
    if (channel < 0) return;
    SdlMixer::SetVolume(channel, volume);
    mixer->Play(channel, *effect, loop ? -1 : 0);
}

void SdlAudioDevice::Stop(int source) {
    mixer->StopMusic(source);
    mixer->Release(source);
}

void SdlAudioDevice::SetVolume(int source, float volume) {
    mixer->SetMusicVolume(source, volume);
    SdlMixer::SetVolume(mixer->ChannelOf(source), volume);
}

void SdlAudioDevice::PlayOneShot(const AudioClipRef& clip, float volume) {
    if (!clip) return;
    const SdlMixer::Effect* effect = mixer->EffectOf(clip->file);
    if (!effect) return;
    const int channel = mixer->OneShotChannel();
    if (channel < 0) return;
    SdlMixer::SetVolume(channel, volume);
    mixer->Play(channel, *effect, 0);  // the oldest one-shot gives way when all are busy
}

}  // namespace platform
