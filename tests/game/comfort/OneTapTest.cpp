// One tap, one action, with the game's own opening: a phone may send a press
// down and up within one frame, and that tap on 跳过 or on 记录's 关闭 must not
// also offer 跳过 again or move the talk on.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "tests/support/Game.h"

namespace {

TEST(OneTapOneAction, AQuickTapOnSkipOrOnCloseActsOnlyThere) {
    testsupport::Game g("onetap", testsupport::Game::Assets::Real);
    ASSERT_TRUE(g.Boot());
    g.TapAndSettle({960, 345});  // 新游戏
    g.game->Step(5);
    ASSERT_EQ(g.ActiveName(), "Opening");
    auto line = [&] {
        return g.Engine()
            .GetScene("Opening")
            ->Find("DialogueCanvas/DialoguePanel/Line")
            ->GetComponent<platform::Text>()
            ->GetText();
    };
    auto quickTap = [&](platform::Vector2 at) {
        g.game->PointerDown(at);
        g.game->PointerUp(at);
        g.game->Step();
    };

    g.game->Tap({960, 540});  // offers 跳过
    ASSERT_TRUE(g.Shown("Persistent", "SkipCanvas/SkipButton"));
    quickTap({1780, 170});  // 跳过: not offered again by the same tap
    EXPECT_FALSE(g.Shown("Persistent", "SkipCanvas/SkipButton"));
    g.game->Step(3);
    ASSERT_TRUE(g.Shown("Opening", "Talk"));
    const std::string first = line();
    EXPECT_FALSE(first.empty());

    g.game->Tap({1780, 70});  // 记录
    ASSERT_TRUE(g.Shown("Persistent", "BacklogCanvas/Panel"));
    quickTap({1600, 870});  // 关闭
    g.game->Step(3);
    EXPECT_FALSE(g.Shown("Persistent", "BacklogCanvas/Panel"));
    EXPECT_EQ(line(), first);
    g.game->Tap({960, 540});  // the next tap is the talk's again
    g.game->Step(3);
    EXPECT_NE(line(), first);
}

}  // namespace
