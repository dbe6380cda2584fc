#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

enum class TextSpeed { Slow, Normal, Fast, Instant };

// The player's own settings: music and effects volume, how fast dialogue types
// and whether tappable things stay marked. Kept in SAVE/settings.json beside
// the save, apart from it, so a new game never resets them. Every change is
// written at once, atomically like the save; a file that cannot be read gives
// the defaults and one log line.
class GameSettings : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<GameSettings>& t);

    static inline platform::Ref<GameSettings> instance;

    // The factor on a dialogue's seconds per character (0 for instant).
    static float TextSpeedScale();
    static bool InstantText();
    static bool ShowTappable();

    // Button methods: `delta` in tenths.
    void ChangeMusic(int delta);
    void ChangeEffects(int delta);
    void NextTextSpeed();
    void ToggleTappable();

    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);
    void SetTextSpeed(TextSpeed value);

    float MusicVolume() const { return musicVolume; }
    float EffectsVolume() const { return effectsVolume; }
    TextSpeed GetTextSpeed() const { return textSpeed; }
    bool Tappable() const { return showTappable; }
    std::string FilePath() const;

    // The labels that show the values in the settings panel.
    platform::Ref<platform::Text> musicText;
    platform::Ref<platform::Text> effectsText;
    platform::Ref<platform::Text> speedText;
    platform::Ref<platform::Text> tappableText;

protected:
    void Awake() override;
    void Start() override;

private:
    void Read();
    void Write();
    void Apply();

    float musicVolume = 1;
    float effectsVolume = 1;
    TextSpeed textSpeed = TextSpeed::Normal;
    bool showTappable = false;
};
