// One tap, one action, with the game's own opening: a phone may send a press
// down and up within one frame, and that tap on 跳过 or on 记录's 关闭 must not
// also offer 跳过 again or move the talk on.
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/flow/TransitionManager.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(OneTapOneAction, AQuickTapOnSkipOrOnCloseActsOnlyThere) {
    testsupport::TempFolder data("onetap");
    platform::HeadlessGame game({ASSETS_DIR, data.Path(), 1.0 / 60});
    RegisterGameTypes(game.GetEngine().Types());
    platform::Engine& engine = game.GetEngine();
    ASSERT_TRUE(engine.LoadSceneNow("Persistent"));
    game.Step(2);
    game.Tap({960, 345});  // 新游戏
    for (int i = 0; i < 600 && TransitionManager::Instance()->IsTransitionRunning(); ++i)
        game.Step();
    game.Step(5);
    ASSERT_EQ(engine.ActiveScene()->Name(), "Opening");
    auto shown = [&](const char* scene, const char* path) {
        platform::Scene* s = engine.GetScene(scene);
        platform::SceneObject* o = s ? s->Find(path) : nullptr;
        return o && o->ActiveInHierarchy();
    };
    auto line = [&] {
        return engine.GetScene("Opening")
            ->Find("DialogueCanvas/DialoguePanel/Line")
            ->GetComponent<platform::Text>()
            ->GetText();
    };
    auto quickTap = [&](platform::Vector2 at) {
        game.PointerDown(at);
        game.PointerUp(at);
        game.Step();
    };

    game.Tap({960, 540});  // offers 跳过
    ASSERT_TRUE(shown("Persistent", "SkipCanvas/SkipButton"));
    quickTap({1780, 170});  // 跳过: not offered again by the same tap
    EXPECT_FALSE(shown("Persistent", "SkipCanvas/SkipButton"));
    game.Step(3);
    ASSERT_TRUE(shown("Opening", "Talk"));
    const std::string first = line();
    EXPECT_FALSE(first.empty());

    game.Tap({1780, 70});  // 记录
    ASSERT_TRUE(shown("Persistent", "BacklogCanvas/Panel"));
    quickTap({1600, 870});  // 关闭
    game.Step(3);
    EXPECT_FALSE(shown("Persistent", "BacklogCanvas/Panel"));
    EXPECT_EQ(line(), first);
    game.Tap({960, 540});  // the next tap is the talk's again
    game.Step(3);
    EXPECT_NE(line(), first);
}

}  // namespace
