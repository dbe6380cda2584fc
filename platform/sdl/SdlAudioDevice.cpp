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
    Mix_Chunk* chunk = mixer->Chunk(clip->file);
    if (!chunk) return;
    const int channel = mixer->ChannelFor(source);
    if (channel < 0) return;
    SdlMixer::SetVolume(channel, volume);
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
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
    Mix_Chunk* chunk = mixer->Chunk(clip->file);
    if (!chunk) return;
    const int channel = mixer->OneShotChannel();
    if (channel < 0) return;
    Mix_HaltChannel(channel);  // the oldest one-shot gives way when all are busy
    SdlMixer::SetVolume(channel, volume);
    Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace platform
