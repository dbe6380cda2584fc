#pragma once

#include "platform/core/Component.h"
#include "platform/media/AudioDevice.h"

namespace platform {

// Plays one clip at a time (music, looping as set) plus one-shot effects.
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    void SetClip(AudioClipRef value) { clip = std::move(value); }
    const AudioClipRef& Clip() const { return clip; }
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Sets `volume`; a clip already playing changes at once (a same value is no call).
    void SetVolume(float value);
    // Plays `effect` once on a free channel at volume × `volumeScale`.
    void PlayOneShot(const AudioClipRef& effect, float volumeScale);

    AudioClipRef clip;
    bool loop = false;  // music and ambience say so in their data; effects play once
    float volume = 1;
    bool playOnAwake = false;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int SourceId();
    // The effects setting for an effect's clip; music is scaled by its owner.
    float Setting();
    int id = 0;
    bool playing = false;
};

}  // namespace platform
