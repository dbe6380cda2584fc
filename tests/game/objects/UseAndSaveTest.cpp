// Using an item and the save: whenever the game is stopped, the save it
// leaves continues into a state the game was in, never one where the item is
// gone and the object it opened is still shut.
#include <gtest/gtest.h>

#include <set>

#include "game/objects/Changepic.h"
#include "game/objects/ObjectInSurOpen.h"
#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Exit;
using invtest::Game;
using invtest::WorldItem;
using testsupport::Drawer;

// A vase that takes the purple flower as the right one; `second` is its second accepted item.
std::string Vase(const std::string& second = "Blueflower") {
    return R"({ "name": "Vase", "tag": "Interactive", "position": [800, 300], "components": [
        { "type": "SpriteRenderer", "sprite": "images/vase_empty.svg" },
        { "type": "BoxCollider2D", "size": [120, 120] },
        { "type": "Changepic",
          "Sprite1": "images/vase_red.svg", "Sprite2": "images/vase_second.svg",
          "Sprite3": "images/vase_purple.svg", "Sprite4": "images/vase_white.svg",
          "Spriteright": "images/vase_purple.svg",
          "requireItem01": "Redflower", "requireItem02": ")" +
           second + R"(",
          "requireItem03": "Purpleflower", "requireItem04": "Whiteflower" } ],
      "children": [ { "name": "Reward" } ] })";
}

// The draw key held and used on the drawer at (800, 300); the reload starts.
void UseHeldHere(Game& g) {
    g.Inventory().AddItem(ItemName::DrawKey);
    g.TapAndSettle(invtest::SlotAt);
    g.game->Tap({800, 300});
}

TEST(UseAndSave, StoppedAtAnyFrameFromTheUseToTheNextRoomTheSaveContinuesIntoAWholeState) {
    struct Case {
        std::string object;  // its scene JSON
        std::string name;
        ItemName item;
    };
    const Case cases[] = {
        {Drawer(), "Drawer", ItemName::DrawKey},
        {Vase(), "Vase", ItemName::Purpleflower},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> saves;
        {  // one engine at a time: this run ends before the continued ones start
            Game g;
            g.Rooms(WorldItem("Thing", c.item, {300, 300}) + "," + c.object + "," +
                        Exit("Door", "Bedroom", "Flower_main", {1500, 300}),
                    Exit("Back", "Flower_main", "Bedroom", {200, 300}));
            g.StartInBedroom();
            g.TapAndSettle({300, 300});  // picked up, then away and back: the save holds it
            g.TapAndSettle({1500, 300});
            g.TapAndSettle({200, 300});
            ASSERT_EQ(g.ActiveName(), "Bedroom");
            g.TapAndSettle(invtest::SlotAt);

            // The use, the reload, and on to the next room, frame by frame: every
            // save file the game leaves on the way.
            auto step = [&] {
                g.game->Step();
                saves.insert(g.data.Read("SAVE/data.sav"));
            };
            saves.insert(g.data.Read("SAVE/data.sav"));
            g.game->PointerDown({800, 300});  // the use comes with the pointer's down
            step();
            g.game->PointerUp({800, 300});
            step();
            for (int i = 0; i < 600 && g.Transitions().IsTransitionRunning(); ++i) step();
            g.game->PointerDown({1500, 300});
            step();
            g.game->PointerUp({1500, 300});
            for (int i = 0; i < 600 && g.ActiveName() != "Flower_main"; ++i) step();
            ASSERT_EQ(g.ActiveName(), "Flower_main");
            // At least the one from before the use and one after it.
            ASSERT_GE(saves.size(), 2u) << *saves.begin();
        }

        for (const std::string& save : saves) {
            Game later;
            later.Rooms(WorldItem("Thing", c.item, {300, 300}) + "," + c.object + "," +
                            Exit("Door", "Bedroom", "Flower_main", {1500, 300}),
                        Exit("Back", "Flower_main", "Bedroom", {200, 300}));
            later.data.Write("SAVE/data.sav", save);
            later.Boot();
            ASSERT_EQ(SaveLoadManager::Instance()->Load(), LoadResult::Restored) << save;
            later.Settle();
            later.Travel("Bedroom");
            const auto& list = later.Inventory().ItemList();
            const bool held = std::find(list.begin(), list.end(), c.item) != list.end();
            const bool done = later.Get<Interactive>(c.name)->isDone;
            EXPECT_NE(held, done) << "held=" << held << " done=" << done << "\n" << save;
            EXPECT_FALSE(later.Find("Thing")->ActiveSelf());  // never back on the floor
        }
    }
}

// The use reports itself on UseItemEvent, which makes the object manager
// record every object's state before the inventory saves.
TEST(UseAndSave, TheUseRecordsTheObjectsBeforeTheSave) {
    Game g;
    g.Rooms(Drawer(), "");
    g.StartInBedroom();
    EXPECT_EQ(g.Objects().InteractiveStates().at("Drawer"), false);
    std::vector<std::string> seen;
    struct Watch {
        std::vector<std::string>* seen;
        Game* g;
        void OnUseItemEvent(ItemName item) {
            seen->push_back("use " + invtest::Name(item) + " drawer=" +
                            (g->Objects().InteractiveStates().at("Drawer") ? "done" : "shut"));
        }
    } watch{&seen, &g};
    // Subscribed after the manager: it sees what the manager recorded.
    EventHandler::UseItemEvent.Subscribe(&watch, &Watch::OnUseItemEvent);
    UseHeldHere(g);
    EventHandler::UseItemEvent.Unsubscribe(&watch, &Watch::OnUseItemEvent);
    EXPECT_EQ(seen, std::vector<std::string>{"use DrawKey drawer=done"});
    EXPECT_EQ(g.SaveJson()["ObjectManager"]["interactiveStateDict"]["Drawer"], true);
    EXPECT_TRUE(g.SaveJson()["InventoryManager"]["itemList"].empty());

    // Raised on its own, it records the active objects as they are now.
    g.Get<Interactive>("Drawer")->isDone = false;
    EventHandler::CallUseItemEvent(ItemName::None);
    EXPECT_EQ(g.Objects().InteractiveStates().at("Drawer"), false);
}

TEST(UseAndSave, AChangepicWithTwoEqualAcceptedItemsShowsTheLaterPictureAndTakesTheItemOnce) {
    Game g;
    // Purple twice: the second entry's picture (the third, the right one) wins.
    g.Rooms(Vase("Purpleflower"), "");
    g.StartInBedroom();
    invtest::BusLog bus;
    g.Inventory().AddItem(ItemName::Blueflower);
    g.Inventory().AddItem(ItemName::Purpleflower);
    g.TapAndSettle(invtest::SlotAt);
    g.game->Tap({800, 300});
    EXPECT_EQ(g.Get<Changepic>("Vase")->currentSprite->path, "images/vase_purple.svg");
    EXPECT_TRUE(g.Get<Changepic>("Vase")->isDone);
    EXPECT_EQ(bus.Starting("used"),
              (std::vector<std::string>{"used Purpleflower", "used Purpleflower"}));
    EXPECT_EQ(g.Inventory().ItemList(), std::vector<ItemName>{ItemName::Blueflower});
    // One save, with the vase done.
    EXPECT_EQ(g.SaveJson()["ObjectManager"]["interactiveStateDict"]["Vase"], true);
    g.Settle();
    EXPECT_TRUE(g.Get<Changepic>("Vase")->isDone);
    EXPECT_EQ(g.Get<platform::SpriteRenderer>("Vase")->sprite->path, "images/vase_purple.svg");
}

}  // namespace
