/*
 * Turns a component's clip, loop flag and volume into calls on the shared AudioDevice, which tells
 * sources apart by an integer id. Play sends the volume multiplied by Setting, and SetVolume sends
 * it again while `playing` is set. That flag follows Play and Stop, not reports from the device.
 */
#include "platform/media/AudioSource.h"

#include "platform/core/EngineCore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/media/AudioDevice.h"

namespace platform {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("volume", &AudioSource::volume);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

// Ids are handed out on first use, counting from 1, so 0 tells Stop there is nothing to stop.
int AudioSource::SourceId() {
    static int next = 1;
    if (id == 0) id = next++;
    return id;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    Core().Service<AudioDevice>().Play(SourceId(), clip, loop, volume * Setting());
    playing = true;
}

void AudioSource::Stop() {
    if (id != 0) Core().Service<AudioDevice>().Stop(id);
    playing = false;
}

void AudioSource::SetVolume(float value) {
    if (value == volume) return;
    volume = value;
    if (playing) Core().Service<AudioDevice>().SetVolume(SourceId(), volume * Setting());
}

float AudioSource::Setting() {
    // An effect at volume 0.5 under a setting of 0.4 goes out at 0.2.
    return clip && !clip->IsMusic() ? Core().Service<AudioDevice>().EffectsVolume() : 1.0f;
}

void AudioSource::PlayOneShot(const AudioClipRef& effect, float volumeScale) {
    if (effect) Core().Service<AudioDevice>().PlayOneShot(effect, volume * volumeScale);
}

void AudioSource::OnDisable() {
    if (playing) Stop();
}

}  // namespace platform
