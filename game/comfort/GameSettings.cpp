/*
 * Loads the player's settings, hands them to the sound, focus and language systems and the panel's
 * labels, and saves them after a change. Awake reads and applies; afterwards the setters store a
 * value and go through Changed, which raises the version, applies and writes. The static getters
 * answer through `instance` and give the defaults while there is none. Other components can
 * compare Version to learn that they should refresh.
 */
#include "game/comfort/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/audio/SoundManager.h"
#include "game/comfort/Language.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/FocusSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

// One row ties a speed to its name in the file, its text in the panel and its factor on the typing
// time, where a larger factor types slower.
struct SpeedEntry {
    TextSpeed speed;
    const char* key;
    const char* shown;
    float scale;
};

// The row order matters twice: TextSpeedNames lists the texts in it, and EntryOf falls back to the
// second row, normal.
constexpr SpeedEntry speeds[] = {
    {TextSpeed::Slow, "slow", platform::ShownText("慢"), 2.0f},
    {TextSpeed::Normal, "normal", platform::ShownText("中"), 1.0f},
    {TextSpeed::Fast, "fast", platform::ShownText("快"), 0.4f},
    {TextSpeed::Instant, "instant", platform::ShownText("立即"), 0.0f},
};

const SpeedEntry& EntryOf(TextSpeed speed) {
    for (const SpeedEntry& e : speeds)
        if (e.speed == speed) return e;
    return speeds[1];
}

// Infinite values and NaN become full volume, as std::clamp would let NaN through.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

// Rounded, not cut, so a float just below a whole percent does not show one less: 0.7 reads 70%.
std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

}  // namespace

void GameSettings::Describe(platform::TypeBuilder<GameSettings>& t) {
    t.Field("musicText", &GameSettings::musicText);
    t.Field("effectsText", &GameSettings::effectsText);
    t.Field("speedText", &GameSettings::speedText);
    t.Field("tappableText", &GameSettings::tappableText);
    t.Field("textSizeText", &GameSettings::textSizeText);
    t.Field("tapToNameText", &GameSettings::tapToNameText);
    t.Field("lessMotionText", &GameSettings::lessMotionText);
    t.Field("onOffNames", &GameSettings::onOffNames);
    t.Field("textSizeNames", &GameSettings::textSizeNames);
    t.Field("languageText", &GameSettings::languageText);
    t.Method("ChangeMusic", &GameSettings::ChangeMusic);
    t.Method("ChangeEffects", &GameSettings::ChangeEffects);
    t.Method("NextTextSpeed", &GameSettings::NextTextSpeed);
    t.Method("ToggleTappable", &GameSettings::ToggleTappable);
    t.Method("NextTextSize", &GameSettings::NextTextSize);
    t.Method("ToggleTapToName", &GameSettings::ToggleTapToName);
    t.Method("ToggleLessMotion", &GameSettings::ToggleLessMotion);
    t.Method("NextLanguage", &GameSettings::NextLanguage);
}

float GameSettings::TextSpeedScale() {
    GameSettings* s = instance.Get();
    return s ? EntryOf(s->textSpeed).scale : 1.0f;
}

std::vector<std::string> GameSettings::TextSpeedNames() {
    std::vector<std::string> names;
    for (const SpeedEntry& e : speeds) names.push_back(e.shown);
    return names;
}

bool GameSettings::InstantText() {
    GameSettings* s = instance.Get();
    return s && s->textSpeed == TextSpeed::Instant;
}

bool GameSettings::ShowTappable() {
    GameSettings* s = instance.Get();
    return s && s->showTappable;
}

bool GameSettings::LargeText() {
    GameSettings* s = instance.Get();
    return s && s->textSize == TextSize::Large;
}

bool GameSettings::TapToName() {
    GameSettings* s = instance.Get();
    return s && s->tapToName;
}

bool GameSettings::LessMotion() {
    GameSettings* s = instance.Get();
    return s && s->lessMotion;
}

int GameSettings::Version() {
    return version;
}

// Slashes at the end are dropped first: "/data//" gives "/data/SAVE/settings.json". An empty root
// gives an empty path, which Read takes as no file and Write as nothing to do.
std::string GameSettings::FilePath() const {
    std::string root = GetEngine().GetFiles().PersistentDataPath();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root.empty() ? std::string() : root + "/SAVE/settings.json";
}

// Does not go through Changed, which would write the file at every start. The version still rises,
// so components that saw an earlier number take up the loaded values.
void GameSettings::Awake() {
    instance = this;
    Read();
    Apply();
    ++version;
}

// The SoundManager may be created after this object: apply once more when all are there.
void GameSettings::Start() {
    Apply();
}

// All or nothing: the values are parsed into locals and reach the members only when the whole file
// is good, so one bad entry leaves every member at its default.
void GameSettings::Read() {
    const std::string path = FilePath();
    platform::Files& files = GetEngine().GetFiles();
    if (path.empty() || !files.Exists(path)) {
        // Only a player without a file gets the system's language. It is not saved here, but goes
        // into the file with the first change if it is not Chinese.
        language = language::ForSystem(GetEngine().Ui().Texts().SystemLanguages());
        return;
    }
    auto text = files.ReadAllText(path);
    // With exceptions off, broken JSON comes back as a discarded value and an unreadable file as
    // null; neither is an object, so both fail the check below.
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // A missing key is fine and keeps the default. A number outside 0 to 1 is refused, not clamped
    // as in the setters: 1.2 rejects the whole file.
    auto number = [&](const char* key, float& out) {
        if (!doc.contains(key)) return true;
        if (!doc[key].is_number()) return false;
        const double v = doc[key].get<double>();
        if (!std::isfinite(v) || v < 0 || v > 1) return false;
        out = static_cast<float>(v);
        return true;
    };
    float music = 1, effects = 1;
    TextSpeed speed = TextSpeed::Normal;
    bool tappable = false;
    // Each key is optional but the document must be an object: an empty one is good and gives the
    // defaults.
    bool good = doc.is_object() && number("musicVolume", music) && number("effectsVolume", effects);
    if (good && doc.contains("textSpeed")) {
        // Stays false unless the text matches a key in the table, so an unknown speed rejects the
        // file.
        good = false;
        if (doc["textSpeed"].is_string())
            for (const SpeedEntry& e : speeds)
                if (doc["textSpeed"] == e.key) speed = e.speed, good = true;
    }
    // Takes only true and false; a 1 in the file is not accepted as on.
    auto flag = [&](const char* key, bool& out) {
        if (!doc.contains(key)) return true;
        if (!doc[key].is_boolean()) return false;
        out = doc[key].get<bool>();
        return true;
    };
    good = good && flag("showTappable", tappable);
    TextSize size = TextSize::Standard;
    if (good && doc.contains("textSize")) {
        good = doc["textSize"] == "standard" || doc["textSize"] == "large";
        if (doc["textSize"] == "large") size = TextSize::Large;
    }
    bool tapName = false, calm = false;
    good = good && flag("tapToName", tapName) && flag("lessMotion", calm);
    std::string code = platform::TextTable::Chinese;
    if (good && doc.contains("language")) {
        // Looked up before it is accepted, because Apply uses what Find returns for this code to
        // show the language's name.
        good = doc["language"].is_string() && language::Find(doc["language"].get<std::string>());
        if (good) code = doc["language"].get<std::string>();
    }
    if (!good) {
        platform::Log::Write("settings: " + path + " cannot be read, using the defaults");
        return;
    }
    musicVolume = music;
    effectsVolume = effects;
    textSpeed = speed;
    showTappable = tappable;
    textSize = size;
    tapToName = tapName;
    lessMotion = calm;
    language = code;
}

// A failed write is only logged: the new value stays in force for this run, and the next change
// tries again with all settings.
void GameSettings::Write() {
    const std::string path = FilePath();
    if (path.empty()) return;
    nlohmann::json doc = {{"musicVolume", musicVolume},
                          {"effectsVolume", effectsVolume},
                          {"textSpeed", EntryOf(textSpeed).key},
                          {"showTappable", showTappable}};
    // The later settings are written only when they are not the default, so
    // the file of a player who never changed them stays as it was.
    if (textSize == TextSize::Large) doc["textSize"] = "large";
    if (tapToName) doc["tapToName"] = true;
    if (lessMotion) doc["lessMotion"] = true;
    if (language != platform::TextTable::Chinese) doc["language"] = language;
    platform::Files& files = GetEngine().GetFiles();
    // Cuts the file name off the path, leaving the SAVE folder, which may not exist before the
    // first save.
    files.CreateFolder(path.substr(0, path.rfind('/')));
    std::string error;
    if (!files.WriteAtomically(path, doc.dump(2) + "\n", "", error))
        platform::Log::Write("settings: not written: " + error);
}

// Passes on every value, not just the changed one, and works from the members alone, so Awake,
// Start and Changed can all call it. The sound and each label are optional.
void GameSettings::Apply() {
    if (SoundManager* sound = SoundManager::instance.Get())
        sound->SetVolumes(musicVolume, effectsVolume);
    if (musicText) musicText->SetText(Percent(musicVolume));
    if (effectsText) effectsText->SetText(Percent(effectsVolume));
    if (speedText) speedText->SetText(EntryOf(textSpeed).shown);
    // A flag serves as the index, false 0 and true 1, so `onOffNames` has to list off before on. A
    // list that is too short gives an empty label.
    auto name = [](const std::vector<std::string>& names, std::size_t i) {
        return i < names.size() ? names[i] : std::string();
    };
    if (tappableText) tappableText->SetText(name(onOffNames, showTappable));
    if (textSizeText)
        textSizeText->SetText(name(textSizeNames, static_cast<std::size_t>(textSize)));
    if (tapToNameText) tapToNameText->SetText(name(onOffNames, tapToName));
    if (lessMotionText) lessMotionText->SetText(name(onOffNames, lessMotion));
    GetEngine().Focus().SetPulsing(!lessMotion);  // the focus ring stands still
    language::Use(GetEngine(), language);
    // `language` has to hold a known code here; codes from the file and from SetLanguage are
    // looked up before they are stored.
    if (languageText) languageText->SetText(language::Find(language)->name);
}

// Runs even when a setter gets the value it already had, so such a call also raises the version
// and writes the file. A new setter has to end here too, or its value is neither applied nor kept.
void GameSettings::Changed() {
    ++version;
    Apply();
    Write();
}

void GameSettings::SetMusicVolume(float value) {
    musicVolume = Clamp01(value);
    Changed();
}

void GameSettings::SetEffectsVolume(float value) {
    effectsVolume = Clamp01(value);
    Changed();
}

void GameSettings::SetTextSpeed(TextSpeed value) {
    textSpeed = value;
    Changed();
}

// Tenths, rounded, so repeated presses land on whole steps.
void GameSettings::ChangeMusic(int delta) {
    // From 0.7 a delta of -1 gives round(6) / 10, so 0.6; from 1.0 a delta of 1 gives 1.1, which
    // the setter clamps back to 1.
    SetMusicVolume(std::round(musicVolume * 10 + static_cast<float>(delta)) / 10);
}

void GameSettings::ChangeEffects(int delta) {
    SetEffectsVolume(std::round(effectsVolume * 10 + static_cast<float>(delta)) / 10);
}

void GameSettings::NextTextSpeed() {
    // The 4 is the number of TextSpeed values and has to grow with the enum; Instant, 3, wraps to
    // Slow, 0.
    const int next = (static_cast<int>(textSpeed) + 1) % 4;
    SetTextSpeed(static_cast<TextSpeed>(next));
}

void GameSettings::ToggleTappable() {
    showTappable = !showTappable;
    Changed();
}

void GameSettings::SetTextSize(TextSize value) {
    textSize = value;
    Changed();
}

void GameSettings::SetTapToName(bool value) {
    tapToName = value;
    Changed();
}

void GameSettings::SetLessMotion(bool value) {
    lessMotion = value;
    Changed();
}

void GameSettings::NextTextSize() {
    SetTextSize(textSize == TextSize::Standard ? TextSize::Large : TextSize::Standard);
}

void GameSettings::ToggleTapToName() {
    SetTapToName(!tapToName);
}

void GameSettings::ToggleLessMotion() {
    SetLessMotion(!lessMotion);
}

void GameSettings::SetLanguage(const std::string& code) {
    // An unknown code changes nothing and writes nothing.
    if (!language::Find(code)) return;
    language = code;
    Changed();
}

void GameSettings::NextLanguage() {
    const auto& all = language::All();
    std::size_t at = 0;
    while (at < all.size() && language != all[at].code) ++at;
    // The remainder leads from the last language back to the first: with three, index 2 gives 0.
    SetLanguage(all[(at + 1) % all.size()].code);
}
