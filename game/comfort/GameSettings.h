#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

enum class TextSpeed { Slow, Normal, Fast, Instant };
enum class TextSize { Standard, Large };

// The player's own settings: music and effects volume, how fast dialogue types,
// whether tappable things stay marked, the size of the reading text, whether a
// first tap on an object only names it, less motion and the language. Kept in SAVE/settings.json beside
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
    // What the panel shows for each text speed, slow to instant.
    static std::vector<std::string> TextSpeedNames();
    static bool ShowTappable();
    static bool LargeText();
    // A first tap on a world object shows its name; a second tap on it acts.
    static bool TapToName();
    // Quick fades, no typing, nothing that shakes or flashes.
    static bool LessMotion();
    // Goes up by one at every change of any setting, so a component can
    // re-apply what it shows when it differs from the one it last saw.
    static int Version();

    // Button methods: `delta` in tenths.
    void ChangeMusic(int delta);
    void ChangeEffects(int delta);
    void NextTextSpeed();
    void ToggleTappable();
    void NextTextSize();
    void ToggleTapToName();
    void ToggleLessMotion();
    void NextLanguage();

    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);
    void SetTextSpeed(TextSpeed value);
    void SetTextSize(TextSize value);
    void SetTapToName(bool value);
    void SetLessMotion(bool value);
    // A known code of language::All(); applies at once.
    void SetLanguage(const std::string& code);

    float MusicVolume() const { return musicVolume; }
    float EffectsVolume() const { return effectsVolume; }
    TextSpeed GetTextSpeed() const { return textSpeed; }
    bool Tappable() const { return showTappable; }
    TextSize GetTextSize() const { return textSize; }
    bool TapsName() const { return tapToName; }
    bool ReducedMotion() const { return lessMotion; }
    const std::string& Language() const { return language; }
    std::string FilePath() const;

    // The labels that show the values in the settings panel.
    platform::Ref<platform::Text> musicText;
    platform::Ref<platform::Text> effectsText;
    platform::Ref<platform::Text> speedText;
    platform::Ref<platform::Text> tappableText;
    platform::Ref<platform::Text> textSizeText;
    platform::Ref<platform::Text> tapToNameText;
    platform::Ref<platform::Text> lessMotionText;
    // What the panel shows for off and on, and for each text size, in order.
    std::vector<std::string> onOffNames{"关", "开"};
    std::vector<std::string> textSizeNames{"标准", "大"};
    platform::Ref<platform::Text> languageText;

protected:
    void Awake() override;
    void Start() override;

private:
    void Read();
    void Write();
    void Apply();
    void Changed();

    float musicVolume = 1;
    float effectsVolume = 1;
    TextSpeed textSpeed = TextSpeed::Normal;
    bool showTappable = false;
    TextSize textSize = TextSize::Standard;
    bool tapToName = false;
    bool lessMotion = false;
    static inline int version = 0;
    // Without a settings file, the system's; a file from before the setting was Chinese.
    std::string language = "zh";
};
