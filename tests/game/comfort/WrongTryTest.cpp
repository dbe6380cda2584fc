#include <gtest/gtest.h>

#include "game/comfort/WrongTry.h"
#include "game/core/EventHandler.h"
#include "game/inventory/ItemDetails.h"
#include "game/objects/Interactive.h"
#include "tests/game/comfort/ComfortFixture.h"

namespace {

using comforttest::Game;

TEST(WrongTryTest, LinesForAWrongItemAndALockedObjectButNotForATryThatWorks) {
    Game g;
    g.Start();
    auto& wrong = *g.Get<WrongTry>("Persistent", "RemarkCanvas");
    platform::SceneObject& remark = *g.Find("Persistent", "RemarkCanvas/Remark");
    auto taps = [&](const char* sound) { return g.game->Audio().Count(sound); };

    g.game->Tap({600, 700});  // the drawer wants the draw key: locked
    g.game->Step();
    EXPECT_EQ(wrong.Said(), "锁着");
    EXPECT_TRUE(remark.ActiveSelf());
    EXPECT_EQ(taps("sound_TurningKey"), 1u);
    g.game->Tap({600, 700});
    g.game->Step();
    EXPECT_EQ(wrong.Said(), "还是锁着");  // the lines take turns
    g.game->RunFor(3);
    EXPECT_FALSE(remark.ActiveSelf());

    // An item that does not belong; then one that is close, which says what is wrong.
    ItemDetails needle{ItemName::Needle, nullptr}, clockKey{ItemName::ClockKey, nullptr},
        drawKey{ItemName::DrawKey, nullptr};
    EventHandler::CallItemSelectedEvent(&needle, true);
    g.game->Tap({600, 700});
    g.game->Step();
    EXPECT_EQ(wrong.Said(), "不对");
    EventHandler::CallItemSelectedEvent(&clockKey, true);
    g.game->Tap({600, 700});
    g.game->Step();
    EXPECT_EQ(wrong.Said(), "钥匙不对");
    EXPECT_EQ(taps("sound_TurningKey"), 4u);

    // The right item opens the drawer: no line; nor for a tap on the open drawer, the
    // wall or the door.
    g.game->Tap({1000, 600});  // picks up the draw key
    EventHandler::CallItemSelectedEvent(&drawKey, true);
    g.game->Tap({600, 700});
    g.game->Step();
    EXPECT_TRUE(g.Find("Bedroom", "BedsideDrawer")->GetComponent<Interactive>()->isDone);
    for (platform::Vector2 at : {platform::Vector2{600, 700}, {960, 200}}) {
        g.game->Tap(at);
        g.game->Step();
    }
    EXPECT_EQ(taps("sound_TurningKey"), 4u);
}

}  // namespace
