#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/media/AudioSource.h"

// Plays the music and the sound effects on the one AudioSource of its object.
// Music clips are cached by resource path; effects are fetched on every play.
class SoundManager : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<SoundManager>& t);

    // The last SoundManager created (reads empty once it is destroyed).
    static inline platform::Ref<SoundManager> instance;

    // The clip stored under `path`, or nothing; no cache.
    platform::AudioClipRef LoadAudio(std::string_view path);
    // Stops the source, sets the music clip and starts it again. `volume` is
    // not applied: the source's own volume is.
    void PlayBGM(std::string_view name, float volume);
    void StopBGM();
    // Plays the effect once on top of the music, at `volume` times the source's volume.
    void PlaySound(std::string_view path, float volume);
    // The player's settings: the music plays at the source's authored volume
    // times `music`, the effects at it times `effects`.
    void SetVolumes(float music, float effects);

    // Through the current SoundManager, if there is one: an effect at full volume,
    // the way every effect of the game is played, and music.
    static void PlaySound(std::string_view path);
    static void PlayBGM(std::string_view name);

protected:
    void Awake() override;

private:
    // The music clip for `path` through the cache; the first request logs the path.
    platform::AudioClipRef GetAudio(std::string_view path);

    platform::Ref<platform::AudioSource> AudioSource;
    std::map<std::string, platform::AudioClipRef, std::less<>> dictAudio;
    float authoredVolume = 1;
    float effectsVolume = 1;
};
