#pragma once

#include <memory>

#include "platform/media/AudioDevice.h"
#include "platform/sdl/SdlMixer.h"

namespace platform {

// Sound on SDL_mixer: each AudioSource plays its clip on a channel of its own;
// one-shots mix on free channels.
class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(std::shared_ptr<SdlMixer> sharedMixer)
        : mixer(std::move(sharedMixer)) {}
    void Play(int source, const AudioClipRef& clip, bool loop, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    void PlayOneShot(const AudioClipRef& clip, float volume) override;

private:
    std::shared_ptr<SdlMixer> mixer;
};

}  // namespace platform
