// Interactive's check of the held item, and ObjectManager's memory of taken
// items and done objects across scene loads, in the save file and after a new game.
#include <gtest/gtest.h>

#include "game/objects/Interactive.h"
#include "game/objects/ObjectInSurOpen.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Exit;
using invtest::Game;
using invtest::Scene;
using invtest::WorldItem;
using testsupport::Drawer;

// Notes, when its own isDone is checked, whether its reaction saw isDone set
// and whether ItemUsedEvent had already gone out.
class Witness : public Interactive {
public:
    std::vector<std::string> notes;

protected:
    void OnEnable() override {
        EventHandler::ItemUsedEvent.Subscribe(this, &Witness::OnItemUsedEvent);
    }
    void OnDisable() override {
        EventHandler::ItemUsedEvent.Unsubscribe(this, &Witness::OnItemUsedEvent);
    }
    void OnClickedAction() override {
        notes.push_back(isDone ? "reaction done" : "reaction not done");
    }

private:
    void OnItemUsedEvent(ItemName item) { notes.push_back("used " + invtest::Name(item)); }
};

TEST(InteractiveCheck, TheRequiredItemMakesItDoneThenReactsThenReportsTheUseAnythingElseIsIgnored) {
    struct Case {
        ItemName held;
        bool doneBefore;
        std::vector<std::string> notes;
    };
    const std::vector<Case> cases = {
        {ItemName::DrawKey, false, {"reaction done", "used DrawKey"}},
        {ItemName::ClockKey, false, {}},
        {ItemName::DrawKey, true, {}},  // used a second time: not used up
        {ItemName::None, false, {}},
    };
    Game g;
    g.StartInBedroom();
    for (const Case& c : cases) {
        auto& object = g.Engine().ActiveScene()->AddRoot("Witness");
        auto& witness = object.AddComponent<Witness>();
        witness.requireItem = ItemName::DrawKey;
        witness.isDone = c.doneBefore;
        witness.CheckItem(c.held);
        EXPECT_EQ(witness.notes, c.notes) << invtest::Name(c.held) << " done=" << c.doneBefore;
        EXPECT_EQ(witness.isDone, c.doneBefore || !c.notes.empty());
        object.SetActive(false);
        g.Settle();
    }
    platform::LogCapture log;
    Interactive plain;
    plain.EmptyClicked();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"空点"});
}

TEST(ObjectState, TakenItemsAndDoneObjectsStaySoAcrossLoadsAndInTheSaveFile) {
    Game g;
    g.Rooms(WorldItem("Key", ItemName::DrawKey, {300, 300}) + "," +
                WorldItem("Hourhand", ItemName::ClockHour, {500, 300}) + "," +
                Drawer("Drawer", {800, 300}) + "," +
                Exit("Door", "Bedroom", "Flower_main", {1500, 300}),
            Exit("Back", "Flower_main", "Bedroom", {200, 300}));
    g.StartInBedroom();
    // The first load visits what is there: nothing taken, nothing done.
    EXPECT_EQ(g.Objects().ItemAvailable(),
              (std::map<ItemName, bool>{{ItemName::DrawKey, true}, {ItemName::ClockHour, true}}));
    EXPECT_EQ(g.Objects().InteractiveStates(), (std::map<std::string, bool>{{"Drawer", false}}));

    g.TapAndSettle({300, 300});  // picked up: marked taken at once
    EXPECT_FALSE(g.Objects().ItemAvailable().at(ItemName::DrawKey));
    g.TapAndSettle(invtest::SlotAt);
    g.TapAndSettle({800, 300});  // the key opens the drawer; the room reloads
    g.TapAndSettle({1500, 300});
    ASSERT_EQ(g.ActiveName(), "Flower_main");
    g.TapAndSettle({200, 300});
    ASSERT_EQ(g.ActiveName(), "Bedroom");

    EXPECT_FALSE(g.Find("Key")->ActiveSelf());
    EXPECT_TRUE(g.Find("Hourhand")->ActiveSelf());
    EXPECT_TRUE(g.Get<ObjectInSurOpen>("Drawer")->isDone);
    EXPECT_EQ(g.Get<platform::SpriteRenderer>("Drawer")->sprite->path, "images/open.svg");

    // Saved here, as the way back to the menu does.
    SaveLoadManager::Instance()->Save();
    const auto saved = g.SaveJson()["ObjectManager"];
    EXPECT_EQ(saved["itemAvailableDict"],
              (nlohmann::json{{"DrawKey", false}, {"ClockHour", true}}));
    EXPECT_EQ(saved["interactiveStateDict"], (nlohmann::json{{"Drawer", true}}));
    EXPECT_TRUE(saved["itemList"].is_null());

    // Continue in a fresh run: the loaded state goes onto the saved scene.
    g.game.reset();
    g.Boot();
    ASSERT_EQ(SaveLoadManager::Instance()->Load(), LoadResult::Restored);
    g.Settle();
    ASSERT_EQ(g.ActiveName(), "Bedroom");
    EXPECT_FALSE(g.Find("Key")->ActiveSelf());
    EXPECT_TRUE(g.Get<ObjectInSurOpen>("Drawer")->isDone);
    EXPECT_FALSE(g.Objects().ItemAvailable().at(ItemName::DrawKey));

    // A new game from the menu forgets it all: the key lies there again and the drawer is shut.
    g.Travel("Menu");
    EventHandler::CallStartNewGameEvent(1);
    EXPECT_TRUE(g.Objects().ItemAvailable().empty());
    EXPECT_TRUE(g.Objects().InteractiveStates().empty());
    g.Settle();
    ASSERT_EQ(g.ActiveName(), "Bedroom");
    EXPECT_TRUE(g.Find("Key")->ActiveSelf());
    EXPECT_FALSE(g.Get<ObjectInSurOpen>("Drawer")->isDone);
    EXPECT_EQ(g.Get<platform::SpriteRenderer>("Drawer")->sprite->path, "images/closed.svg");
}

TEST(ObjectState, TheManagerPutsIsDoneBackBeforeTheScenesOwnAfterLoadHandlersRun) {
    Game g;
    // Authored not done; remembered done. The drawer's own after-load handler
    // reads isDone: it shows the open picture only if the manager ran first.
    g.Rooms("", Drawer("Drawer", {800, 300}));
    g.StartInBedroom();
    GameSaveData record;
    record.itemAvailableDict = std::make_shared<std::map<ItemName, bool>>();
    record.interactiveStateDict = std::make_shared<std::map<std::string, bool>>(
        std::map<std::string, bool>{{"Drawer", true}});
    g.Objects().RestoreGameData(record);
    g.Travel("Flower_main");
    EXPECT_TRUE(g.Get<ObjectInSurOpen>("Drawer")->isDone);
    EXPECT_EQ(g.Get<platform::SpriteRenderer>("Drawer")->sprite->path, "images/open.svg");
    EXPECT_FALSE(g.Get<platform::BoxCollider2D>("Drawer")->enabled);
    EXPECT_TRUE(g.Find("Drawer/Inside")->ActiveSelf());
}

TEST(ObjectState, TwoObjectsWithOneNameShareOneStateWhateverTheirScenes) {
    Game g;
    g.Rooms(WorldItem("Key", ItemName::DrawKey, {300, 300}) + "," + Drawer("Chest", {800, 300}),
            Drawer("Chest", {800, 300}));
    g.StartInBedroom();
    g.TapAndSettle({300, 300});
    g.TapAndSettle(invtest::SlotAt);
    g.TapAndSettle({800, 300});
    ASSERT_TRUE(g.Get<ObjectInSurOpen>("Chest")->isDone);
    g.Travel("Flower_main");
    EXPECT_TRUE(g.Get<ObjectInSurOpen>("Chest")->isDone);
    EXPECT_EQ(g.Get<platform::SpriteRenderer>("Chest")->sprite->path, "images/open.svg");
}

TEST(ObjectState, AnObjectInactiveDuringTheLoadKeepsItsAuthoredStateButATakenItemStaysAway) {
    Game g;
    g.Rooms(R"({ "name": "Shelf", "active": false, "children": [ )" + Drawer("Hidden", {800, 300}) +
                "," + WorldItem("Pin", ItemName::Needle, {300, 300}) + "," +
                WorldItem("Spare", ItemName::ClockHour, {500, 300}) + " ] }",
            "");
    g.StartInBedroom();
    // Loaded, left and loaded again while hidden: never visited, no entry.
    g.Travel("Bedroom");
    EXPECT_FALSE(g.Objects().InteractiveStates().count("Hidden"));
    EXPECT_FALSE(g.Objects().ItemAvailable().count(ItemName::Needle));
    // Remembered states do not reach it either.
    GameSaveData record;
    record.itemAvailableDict = std::make_shared<std::map<ItemName, bool>>(
        std::map<ItemName, bool>{{ItemName::Needle, false}});
    record.interactiveStateDict = std::make_shared<std::map<std::string, bool>>(
        std::map<std::string, bool>{{"Hidden", true}});
    g.Objects().RestoreGameData(record);
    g.Travel("Bedroom");
    EXPECT_FALSE(g.Find("Shelf/Hidden")->GetComponent<ObjectInSurOpen>()->isDone);
    // A script showing the shelf later must not bring the taken pin back.
    g.Find("Shelf")->SetActive(true);
    g.Settle();
    EXPECT_FALSE(g.Find("Shelf/Pin")->ActiveInHierarchy());
    EXPECT_TRUE(g.Find("Shelf/Spare")->ActiveInHierarchy());
    EXPECT_EQ(g.Objects().ItemAvailable().count(ItemName::ClockHour), 0u);
}

}  // namespace
