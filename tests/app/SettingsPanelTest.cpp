// The settings panel of the game's own persistent scene: each row's button,
// tapped where it is shown, changes its setting and shows the new value.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Registration.h"
#include "game/comfort/GameSettings.h"
#include "game/flow/SetManager.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TempFolder.h"

namespace {

// Drives the persistent scene headlessly and taps the settings rows one after another, checking
// for each that both the stored setting and its label move from the expected starting value to the
// next. All rows share one running game, so a change made by an earlier row is still in force when
// later ones are tapped. A table supplies the paths, the expected texts and a predicate that reads
// the setting directly.
TEST(SettingsPanel, EachRowsButtonChangesItsSettingAndShowsTheValue) {
    // Declared before the game so that it is destroyed after it; the game is given this path.
    testsupport::TempFolder folder;
    platform::HeadlessGame game{{ASSETS_DIR, folder.Path(), 1.0 / 60}};
    platform::Engine& engine = game.GetEngine();
    RegisterAllTypes(engine.Types());
    engine.GetInput().SetWindowSize(960, 432);
    platform::Scene* persistent = engine.LoadSceneNow("Persistent");
    ASSERT_TRUE(persistent);
    game.Step(3);
    SetManager::instance.Get()->setStart();
    game.Step();
    struct Row {
        const char* button;  // under UICanvas/SettingsPanel/Rows/
        const char* value;   // the label that shows the value, under the same
        const char* before;
        const char* after;
        std::function<bool()> changed;
    };
    GameSettings& s = *GameSettings::instance.Get();
    // Each predicate must be false before the tap and true after it. For volume, a full 1 shows as
    // 100%, and one tap down gives 90%, which satisfies "< 1".
    const Row rows[] = {
        {"Music/Down", "Music/Value", "100%", "90%", [&] { return s.MusicVolume() < 1; }},
        {"Effects/Down", "Effects/Value", "100%", "90%", [&] { return s.EffectsVolume() < 1; }},
        {"Speed/Button", "Speed/Button/Label", "中", "快",
         [&] { return s.GetTextSpeed() == TextSpeed::Fast; }},
        {"TextSize/Button", "TextSize/Button/Label", "标准", "大",
         [] { return GameSettings::LargeText(); }},
        {"Tappable/Button", "Tappable/Button/Label", "关", "开",
         [] { return GameSettings::ShowTappable(); }},
        {"TapToName/Button", "TapToName/Button/Label", "关", "开",
         [] { return GameSettings::TapToName(); }},
        {"LessMotion/Button", "LessMotion/Button/Label", "关", "开",
         [] { return GameSettings::LessMotion(); }},
    };
    const std::string root = "UICanvas/SettingsPanel/Rows/";
    for (const Row& row : rows) {
        platform::SceneObject* button = persistent->Find(root + row.button);
        platform::SceneObject* value = persistent->Find(root + row.value);
        // A missing object ends the whole test here, before the pointers are used; the streamed
        // path tells which row failed.
        ASSERT_TRUE(button && value) << row.button;
        auto* text = value->GetComponent<platform::Text>();
        EXPECT_EQ(text->GetText(), row.before) << row.button;
        // Without this check, a setting that already held its new value would pass the final one
        // even if the tap did nothing.
        EXPECT_FALSE(row.changed()) << row.button;
        ASSERT_TRUE(button->ActiveInHierarchy()) << row.button;
        // Read afresh for each row, after the earlier taps have taken effect. The tap goes to the
        // centre: x 100 with width 40 gives 120.
        const platform::Rect r = button->GetComponent<platform::UiRect>()->ScreenRect();
        game.Tap({r.x + r.width / 2, r.y + r.height / 2}, true);
        game.Step();
        EXPECT_EQ(text->GetText(), row.after) << row.button;
        EXPECT_TRUE(row.changed()) << row.button;
    }
}

}  // namespace
