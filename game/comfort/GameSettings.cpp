#include "game/comfort/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

namespace {

struct SpeedEntry {
    TextSpeed speed;
    const char* key;
    const char* shown;
    float scale;
};

constexpr SpeedEntry speeds[] = {
    {TextSpeed::Slow, "slow", "慢", 2.0f},
    {TextSpeed::Normal, "normal", "中", 1.0f},
    {TextSpeed::Fast, "fast", "快", 0.4f},
    {TextSpeed::Instant, "instant", "立即", 0.0f},
};

const SpeedEntry& EntryOf(TextSpeed speed) {
    for (const SpeedEntry& e : speeds)
        if (e.speed == speed) return e;
    return speeds[1];
}

float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

}  // namespace

void GameSettings::Describe(platform::TypeBuilder<GameSettings>& t) {
    t.Field("musicText", &GameSettings::musicText);
    t.Field("effectsText", &GameSettings::effectsText);
    t.Field("speedText", &GameSettings::speedText);
    t.Field("tappableText", &GameSettings::tappableText);
    t.Method("ChangeMusic", &GameSettings::ChangeMusic);
    t.Method("ChangeEffects", &GameSettings::ChangeEffects);
    t.Method("NextTextSpeed", &GameSettings::NextTextSpeed);
    t.Method("ToggleTappable", &GameSettings::ToggleTappable);
}

float GameSettings::TextSpeedScale() {
    GameSettings* s = instance.Get();
    return s ? EntryOf(s->textSpeed).scale : 1.0f;
}

bool GameSettings::InstantText() {
    GameSettings* s = instance.Get();
    return s && s->textSpeed == TextSpeed::Instant;
}

bool GameSettings::ShowTappable() {
    GameSettings* s = instance.Get();
    return s && s->showTappable;
}

std::string GameSettings::FilePath() const {
    std::string root = GetEngine().GetFiles().PersistentDataPath();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root.empty() ? std::string() : root + "/SAVE/settings.json";
}

void GameSettings::Awake() {
    instance = this;
    Read();
    Apply();
}

// The SoundManager may be created after this object: apply once more when all are there.
void GameSettings::Start() {
    Apply();
}

void GameSettings::Read() {
    const std::string path = FilePath();
    platform::Files& files = GetEngine().GetFiles();
    if (path.empty() || !files.Exists(path)) return;
    auto text = files.ReadAllText(path);
    nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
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
    bool good = doc.is_object() && number("musicVolume", music) && number("effectsVolume", effects);
    if (good && doc.contains("textSpeed")) {
        good = false;
        if (doc["textSpeed"].is_string())
            for (const SpeedEntry& e : speeds)
                if (doc["textSpeed"] == e.key) speed = e.speed, good = true;
    }
    if (good && doc.contains("showTappable")) {
        good = doc["showTappable"].is_boolean();
        if (good) tappable = doc["showTappable"].get<bool>();
    }
    if (!good) {
        platform::Log::Write("settings: " + path + " cannot be read, using the defaults");
        return;
    }
    musicVolume = music;
    effectsVolume = effects;
    textSpeed = speed;
    showTappable = tappable;
}

void GameSettings::Write() {
    const std::string path = FilePath();
    if (path.empty()) return;
    nlohmann::json doc = {{"musicVolume", musicVolume},
                          {"effectsVolume", effectsVolume},
                          {"textSpeed", EntryOf(textSpeed).key},
                          {"showTappable", showTappable}};
    platform::Files& files = GetEngine().GetFiles();
    files.CreateFolder(path.substr(0, path.rfind('/')));
    std::string error;
    if (!files.WriteAtomically(path, doc.dump(2) + "\n", "", error))
        platform::Log::Write("settings: not written: " + error);
}

void GameSettings::Apply() {
    if (SoundManager* sound = SoundManager::instance.Get())
        sound->SetVolumes(musicVolume, effectsVolume);
    if (musicText) musicText->SetText(Percent(musicVolume));
    if (effectsText) effectsText->SetText(Percent(effectsVolume));
    if (speedText) speedText->SetText(EntryOf(textSpeed).shown);
    if (tappableText) tappableText->SetText(showTappable ? "开" : "关");
}

void GameSettings::SetMusicVolume(float value) {
    musicVolume = Clamp01(value);
    Apply();
    Write();
}

void GameSettings::SetEffectsVolume(float value) {
    effectsVolume = Clamp01(value);
    Apply();
    Write();
}

void GameSettings::SetTextSpeed(TextSpeed value) {
    textSpeed = value;
    Apply();
    Write();
}

// Tenths, rounded, so repeated presses land on whole steps.
void GameSettings::ChangeMusic(int delta) {
    SetMusicVolume(std::round(musicVolume * 10 + static_cast<float>(delta)) / 10);
}

void GameSettings::ChangeEffects(int delta) {
    SetEffectsVolume(std::round(effectsVolume * 10 + static_cast<float>(delta)) / 10);
}

void GameSettings::NextTextSpeed() {
    const int next = (static_cast<int>(textSpeed) + 1) % 4;
    SetTextSpeed(static_cast<TextSpeed>(next));
}

void GameSettings::ToggleTappable() {
    showTappable = !showTappable;
    Apply();
    Write();
}
