#pragma once

#include <memory>
#include <string>

namespace platform {

// A sound found by resource path ("Music/SE/sound_Click"). One instance per
// path; `file` is the asset that holds it ("Music/SE/sound_Click.ogg").
struct AudioClip {
    std::string resourcePath;
    std::string file;
    // Music lives under Music/BGM/ (streamed, scaled by the music setting);
    // every other clip is an effect.
    bool IsMusic() const { return resourcePath.starts_with("Music/BGM/"); }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// What an AudioSource needs from the sound hardware. `source` identifies the
// AudioSource so each keeps its own clip playing; one-shots mix on free channels.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void Play(int source, const AudioClipRef& clip, bool loop, float volume) = 0;
    virtual void Stop(int source) = 0;
    virtual void SetVolume(int source, float volume) = 0;
    virtual void PlayOneShot(const AudioClipRef& clip, float volume) = 0;

    // The player's effects setting: AudioSource plays every clip that is not
    // music at its volume times this (one-shots are given their volume whole).
    void SetEffectsVolume(float value) { effectsVolume = value; }
    float EffectsVolume() const { return effectsVolume; }

private:
    float effectsVolume = 1;
};

}  // namespace platform
