// The application's own events: quitting and going to the background save
// the room as leaving it would; the back key leaves a room for the menu and
// quits only from the menu. Scene changes are logged in words.
#include "game/flow/AppLifecycle.h"

#include <gtest/gtest.h>

#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Game;
using invtest::WorldItem;

// The game's persistent scene has one; the fixture's gets it here.
void AddLifecycle(Game& g) {
    platform::SceneObject& object = g.Engine().GetScene("Persistent")->AddRoot("AppLifecycle");
    Menu& menu = object.AddComponent<Menu>();
    object.AddComponent<AppLifecycle>().menu = platform::Ref<Menu>(&menu);
}

std::string TwoKeys() {
    return WorldItem("Key1", ItemName::DrawKey, {300, 300}) + "," +
           WorldItem("Key2", ItemName::ClockKey, {500, 300});
}

TEST(AppLifecycle, QuittingOrGoingToTheBackgroundSavesTheRoomWithWhatWasTaken) {
    for (platform::AppEvent event :
         {platform::AppEvent::Quitting, platform::AppEvent::EnteringBackground}) {
        SCOPED_TRACE(static_cast<int>(event));
        std::string save;
        {
            Game g;
            g.Rooms(TwoKeys(), "");
            g.StartInBedroom();
            AddLifecycle(g);
            g.TapAndSettle({300, 300});
            g.TapAndSettle({500, 300});
            g.Engine().SendAppEvent(event);
            save = g.data.Read("SAVE/data.sav");
        }
        Game later;
        later.Rooms(TwoKeys(), "");
        later.data.Write("SAVE/data.sav", save);
        later.Boot();
        ASSERT_EQ(SaveLoadManager::Instance()->Load(), LoadResult::Restored);
        later.Settle();
        ASSERT_EQ(later.ActiveName(), "Bedroom");
        EXPECT_EQ(later.Inventory().ItemList(),
                  (std::vector<ItemName>{ItemName::DrawKey, ItemName::ClockKey}));
        EXPECT_FALSE(later.Find("Key1")->ActiveSelf());
        EXPECT_FALSE(later.Find("Key2")->ActiveSelf());
    }
}

TEST(AppLifecycle, OutsideTheRoomsQuittingSavesNothing) {
    Game g;
    g.Boot();  // the menu, as at start-up
    AddLifecycle(g);
    g.Engine().SendAppEvent(platform::AppEvent::Quitting);
    EXPECT_FALSE(g.HasSave());
}

TEST(AppLifecycle, BackLeavesARoomForTheMenuAndQuitsOnlyFromTheMenu) {
    Game g;
    g.StartInBedroom();
    AddLifecycle(g);
    platform::LogCapture log;
    g.Engine().SendAppEvent(platform::AppEvent::Back);
    EXPECT_TRUE(g.Transitions().IsTransitionRunning());
    // Pressed again on the way: neither a second transition nor a quit.
    g.Engine().SendAppEvent(platform::AppEvent::Back);
    EXPECT_FALSE(g.Engine().QuitRequested());
    g.Settle();
    EXPECT_EQ(g.ActiveName(), "Menu");
    EXPECT_FALSE(g.Engine().QuitRequested());
    EXPECT_EQ(g.SaveJson()["TransitionManager"]["currentScene"], "Bedroom");
    EXPECT_TRUE(log.Contains("Left scene \"Bedroom\""));
    EXPECT_TRUE(log.Contains("Entered scene \"Menu\""));
    g.Engine().SendAppEvent(platform::AppEvent::Back);
    EXPECT_TRUE(g.Engine().QuitRequested());
}

}  // namespace
