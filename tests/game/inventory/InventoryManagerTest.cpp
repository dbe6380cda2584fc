// The held-item list: pick-up without duplicates, use-up with its save and
// reload, browsing by position, the refresh after a load, the save record.
#include <gtest/gtest.h>

#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Game;
using invtest::WorldItem;
using Items = std::vector<ItemName>;

TEST(Inventory, APickUpOfAHeldItemChangesNothingButTheWorldObjectStillDisappears) {
    Game g;
    // Two world objects that stand for the same item.
    g.Rooms(WorldItem("KeyA", ItemName::DrawKey, {300, 300}) + "," +
                WorldItem("KeyB", ItemName::DrawKey, {600, 300}),
            "");
    g.StartInBedroom();
    // Made after the start, so the empty refresh of the first load is not among its lines.
    invtest::BusLog bus;
    platform::LogCapture log;

    g.TapAndSettle({300, 300});
    EXPECT_EQ(g.Inventory().ItemList(), Items{ItemName::DrawKey});
    // The whole log is compared, so a pick-up must not send any other event that BusLog hears
    // either.
    EXPECT_EQ(bus.lines, std::vector<std::string>{"ui DrawKey 0"});
    EXPECT_EQ(g.Sounds("oneshot Music/SE/sound_pickup"), 1u);
    EXPECT_EQ(log.Count("增加物品"), 1u);
    EXPECT_FALSE(g.Find("KeyA")->ActiveSelf());

    // The counts run on from the first pick-up: still 1 means that this one added no event, sound
    // or log line.
    g.TapAndSettle({600, 300});
    EXPECT_EQ(g.Inventory().ItemList(), Items{ItemName::DrawKey});
    EXPECT_EQ(bus.lines.size(), 1u);
    EXPECT_EQ(g.Sounds("oneshot Music/SE/sound_pickup"), 1u);
    EXPECT_EQ(log.Count("增加物品"), 1u);
    EXPECT_FALSE(g.Find("KeyB")->ActiveSelf());
}

TEST(Inventory, UsingTheOnlyItemAnnouncesItSavesStartsTheReloadThenAnnouncesTheEmptyBar) {
    Game g;
    g.Rooms(R"({ "name": "Chest", "tag": "Interactive", "position": [500, 500], "components": [
                 { "type": "BoxCollider2D", "size": [100, 100] },
                 { "type": "Interactive", "requireItem": "DrawKey" } ] })",
            "");
    g.StartInBedroom();
    g.Inventory().AddItem(ItemName::DrawKey);
    // Gives the file a known content, so the first announcement below can show that it comes
    // before the new save.
    SaveLoadManager::Instance()->Save();  // the file now holds [DrawKey]
    // A reference that becomes empty once the scene it names is destroyed, which later proves a
    // real reload.
    platform::Ref<platform::Scene> before(g.Engine().GetScene("Bedroom"));

    invtest::BusLog bus;
    platform::LogCapture log;
    // What the world looks like at each announcement.
    std::vector<std::string> seen;
    // Runs in the middle of the use, where the order of its steps can still be seen; after the tap
    // only the end result would be left.
    bus.onUi = [&](const std::string& line) {
        // SaveJson is asked again at each announcement, so the text shows what was saved at that
        // moment.
        seen.push_back(line + " saved=" + g.SaveJson()["InventoryManager"]["itemList"].dump() +
                       " reloading=" + (g.Transitions().IsTransitionRunning() ? "yes" : "no") +
                       " sound=" + std::to_string(g.Sounds("sound_use_item")) +
                       " logged=" + (log.Contains("使用物品") ? "yes" : "no"));
    };
    // The hand holds the key, as a tap on the slot would give it.
    EventHandler::CallItemSelectedEvent(g.Record(ItemName::DrawKey), true);
    // Not settled yet, so the list below holds the announcements of the use alone, without those
    // of the reload.
    g.game->Tap({500, 500});

    // The used item comes first, at position 0, the length of the list after the removal, while
    // the file still holds [1]. By the time the empty bar is announced, the save, the reload, the
    // sound and the log line have all happened.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "ui DrawKey 0 saved=[1] reloading=no sound=0 logged=no",
                        "ui none -1 saved=[] reloading=yes sound=1 logged=yes",
                    }));
    EXPECT_TRUE(g.Inventory().ItemList().empty());

    g.Settle();
    // The same scene, loaded anew, and the empty bar announced once more.
    EXPECT_EQ(g.ActiveName(), "Bedroom");
    // The name is the same before and after, so only the emptied reference shows that the old
    // scene is gone.
    EXPECT_TRUE(before.Empty());
    EXPECT_NE(g.Engine().GetScene("Bedroom"), nullptr);
    EXPECT_EQ(bus.Starting("ui").back(), "ui none -1");
}

TEST(Inventory, UsingTheFirstOfThreeMovesTheOthersDownAndNamesThePositionPastTheEnd) {
    Game g;
    g.StartInBedroom();
    for (ItemName item : {ItemName::DrawKey, ItemName::ClockKey, ItemName::Needle})
        g.Inventory().AddItem(item);
    invtest::BusLog bus;

    // Three items less one leave two, so the used item is named with position 2, just past Needle
    // at 1.
    EventHandler::CallItemUsedEvent(ItemName::DrawKey);
    EXPECT_EQ(g.Inventory().ItemList(), (Items{ItemName::ClockKey, ItemName::Needle}));
    // Checked before settling, because the reload announces the remaining items again. A list that
    // is not empty gets no "ui none -1" here.
    EXPECT_EQ(bus.Starting("ui"), std::vector<std::string>{"ui DrawKey 2"});

    // An item that is not held is ignored: no event, no save, no reload, no
    // sound, no log line.
    g.Settle();
    bus.lines.clear();
    const std::size_t sounds = g.Sounds("sound_use_item");
    // The first use wrote this file; with it removed, HasSave tells whether the ignored use saved
    // anything.
    std::filesystem::remove(g.data.At("SAVE/data.sav"));
    platform::LogCapture log;
    EventHandler::CallItemUsedEvent(ItemName::DrawKey);
    EXPECT_TRUE(bus.Starting("ui").empty());
    EXPECT_FALSE(g.Transitions().IsTransitionRunning());
    EXPECT_EQ(g.Sounds("sound_use_item"), sounds);
    EXPECT_FALSE(g.HasSave());
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(Inventory, BrowsingAnswersOnlyPositionsInsideTheList) {
    struct Case {
        int held;
        int index;
        // Empty when the request must go unanswered.
        std::vector<std::string> answer;
    };
    // With three held, 0 and 2 are the outermost valid positions, and -1 and 3 lie just outside;
    // with an empty list even 0 is outside.
    const std::vector<Case> cases = {
        {3, -1, {}}, {3, 0, {"ui DrawKey 0"}}, {3, 2, {"ui Needle 2"}}, {3, 3, {}}, {0, 0, {}},
        {1, 1, {}},
    };
    // One game serves all the cases, since RestoreGameData replaces the whole list each time.
    Game g;
    g.StartInBedroom();
    const Items all{ItemName::DrawKey, ItemName::ClockKey, ItemName::Needle};
    for (const Case& c : cases) {
        GameSaveData record;
        record.itemList = std::make_shared<Items>(all.begin(), all.begin() + c.held);
        g.Inventory().RestoreGameData(record);
        invtest::BusLog bus;
        EventHandler::CallChangeItemEvent(c.index);
        // The log also holds the "change" line of the request itself, hence the filter.
        EXPECT_EQ(bus.Starting("ui"), c.answer) << c.held << " held, index " << c.index;
    }
}

TEST(Inventory, AfterASceneLoadEveryHeldItemIsAnnouncedInOrderOrTheEmptyBarOnce) {
    struct Case {
        Items held;
        std::vector<std::string> announced;
    };
    const std::vector<Case> cases = {
        {{}, {"ui none -1"}},
        {{ItemName::Needle, ItemName::DrawKey, ItemName::ClockKey},
         {"ui Needle 0", "ui DrawKey 1", "ui ClockKey 2"}},
    };
    for (const Case& c : cases) {
        Game g;
        g.StartInBedroom();
        GameSaveData record;
        // A copy, because the manager adopts the list it is given rather than taking over its
        // content.
        record.itemList = std::make_shared<Items>(c.held);
        g.Inventory().RestoreGameData(record);
        invtest::BusLog bus;
        g.Travel("Flower_main");
        // The order is that of the list, not of the catalogue, where DrawKey comes first.
        EXPECT_EQ(bus.Starting("ui"), c.announced);
    }
}

TEST(Inventory, TheSaveRecordIsTheListItselfRestoreAdoptsTheLoadedOneAndANewGameEmptiesItSilently) {
    Game g;
    g.StartInBedroom();
    g.Inventory().AddItem(ItemName::DrawKey);
    GameSaveData record = g.Inventory().GenerateSaveData();
    g.Inventory().AddItem(ItemName::ClockKey);
    // The record shares the live list, so the key added after it was made is in it too. A caller
    // who needs a fixed snapshot must copy the list.
    EXPECT_EQ(*record.itemList, (Items{ItemName::DrawKey, ItemName::ClockKey}));
    // The inventory fills in its own field only and leaves the others unset.
    EXPECT_FALSE(record.currentScene);
    EXPECT_FALSE(record.itemAvailableDict);

    auto loaded = std::make_shared<Items>(Items{ItemName::Needle});
    GameSaveData restore;
    restore.itemList = loaded;
    g.Inventory().RestoreGameData(restore);
    // Added through the test's own pointer, yet it shows up in the manager: both hold one list.
    loaded->push_back(ItemName::Redflower);
    EXPECT_EQ(g.Inventory().ItemList(), (Items{ItemName::Needle, ItemName::Redflower}));

    invtest::BusLog bus;
    EventHandler::CallStartNewGameEvent(1);
    EXPECT_TRUE(g.Inventory().ItemList().empty());
    // Asked before the new game's scene has loaded; that load is what announces the empty bar.
    EXPECT_TRUE(bus.Starting("ui").empty());
}

TEST(Inventory, AnItemWithoutACatalogueRecordIsHeldButAnnouncedWithoutOne) {
    Game g;
    g.StartInBedroom();
    invtest::BusLog bus;
    g.Inventory().AddItem(ItemName::Puzzle01);
    EXPECT_EQ(g.Inventory().ItemList(), Items{ItemName::Puzzle01});
    // The position is still 0, not -1, since the item does stand in the list.
    EXPECT_EQ(bus.lines, std::vector<std::string>{"ui none 0"});
    // The bar shows no item, and nothing is marked taken.
    EXPECT_FALSE(g.Slot().Object().ActiveSelf());
    EXPECT_TRUE(g.Objects().ItemAvailable().empty());
}

}  // namespace
