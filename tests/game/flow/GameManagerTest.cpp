#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include "game/flow/MiniGame.h"
#include "game/flow/TransitionManager.h"
#include "game/save/SaveLoadManager.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/game/flow/SpineFixture.h"

namespace {

const std::string WithGameManager =
    R"(, { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
    { "name": "Watcher", "components": [ { "type": "EventProbe", "label": "watcher" } ] })";

// Markers of three games (scene names stand for the games), one inactive, one
// passed in the scene data, and the reward the first one shows.
const std::string MarkerRoom = R"({ "objects": [
  { "name": "Clock", "components": [
      { "type": "SpriteRenderer", "color": [0.5, 0.6, 0.7, 1] }, { "type": "BoxCollider2D" },
      { "type": "MiniGame", "gameName": "Flower_main",
        "OnGameFinish": [ { "object": "Reward", "component": "SceneObject", "method": "SetActive", "arg": true } ] } ] },
  { "name": "Shelf", "components": [
      { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" }, { "type": "MiniGame", "gameName": "Menu" } ] },
  { "name": "Hidden", "active": false, "components": [
      { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" }, { "type": "MiniGame", "gameName": "Flower_main" } ] },
  { "name": "Box", "components": [
      { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" },
      { "type": "MiniGame", "gameName": "Bedroom", "isPass": true } ] },
  { "name": "Reward", "active": false }
] })";

class Progress : public ::testing::Test {
protected:
    void Begin() {
        g.assets.Write("scenes/Bedroom.scene.json", MarkerRoom);
        ASSERT_TRUE(g.Start(spine::PersistentScene(WithGameManager)));
        g.game->Step();
        gm = g.Engine().GetScene("Persistent")->Find("GameManager")->GetComponent<GameManager>();
        tm = TransitionManager::Instance();
    }
    void EnterBedroom() {
        const std::string from = g.Loaded("Bedroom") ? "Bedroom" : "";
        tm->Transition(from, "Bedroom");
        ASSERT_TRUE(g.StepUntil([&] { return !tm->IsTransitionRunning(); }));
    }
    platform::SceneObject& Marker(const std::string& name) {
        return *g.Engine().GetScene("Bedroom")->Find(name);
    }
    bool ColliderOn(const std::string& name) {
        return Marker(name).GetComponent<platform::BoxCollider2D>()->enabled;
    }
    platform::Color Colour(const std::string& name) {
        return Marker(name).GetComponent<platform::SpriteRenderer>()->color;
    }
    bool Passed(const std::string& name) { return Marker(name).GetComponent<MiniGame>()->isPass; }

    spine::Game g;
    GameManager* gm = nullptr;
    TransitionManager* tm = nullptr;
};

TEST_F(Progress, StartUpBringsUpTheMenuAllowsTransitionsAndPlaysTheMenuMusic) {
    g.assets.Write("scenes/Bedroom.scene.json", MarkerRoom);
    ASSERT_TRUE(g.Start(spine::PersistentScene(WithGameManager)));
    EXPECT_FALSE(g.Loaded("Menu"));
    g.game->Step();
    EXPECT_TRUE(g.Loaded("Menu"));
    // No fade and no scene event: the persistent scene stays the active one.
    EXPECT_EQ(g.ActiveName(), "Persistent");
    EXPECT_TRUE(spine::Seen().empty());
    EXPECT_TRUE(TransitionManager::Instance()->CanTransition());
    EXPECT_FALSE(TransitionManager::Instance()->IsFade());
    EXPECT_EQ(g.game->Audio().Count("play"), 1u);
    EXPECT_EQ(g.game->Audio().Count("Music/BGM/bgm_ChillPianoPiece"), 1u);
    SaveLoadManager::Instance()->Save();
    EXPECT_NE(g.SaveText().find("\"GameManager\": {\n    \"gameWeek\": 0,"), std::string::npos)
        << g.SaveText();
}

TEST_F(Progress, PassedGamesAreRecordedOnceAndSavedInTheManagersOwnMap) {
    Begin();
    EventHandler::CallGamePassEvent(std::string("Flower_main"));
    EventHandler::CallGamePassEvent(std::string("Flower_main"));
    // No name, or one that names no scene: not worth keeping, nothing recorded.
    platform::LogCapture log;
    EventHandler::CallGamePassEvent(std::nullopt);
    EventHandler::CallGamePassEvent(std::string(""));
    EventHandler::CallGamePassEvent(std::string("Nowhere"));
    EXPECT_EQ(gm->MiniGameStates(), (std::map<std::string, bool>{{"Flower_main", true}}));
    EXPECT_EQ(log.Count("nothing recorded"), 3u);
    const GameSaveData record = gm->GenerateSaveData();
    EXPECT_EQ(record.miniGameStateDict.get(), &gm->MiniGameStates());
    EXPECT_FALSE(record.currentScene || record.itemList || record.itemAvailableDict ||
                 record.interactiveStateDict);

    // A restore takes the loaded map itself and the week.
    GameSaveData loaded;
    loaded.gameWeek = 4;
    loaded.miniGameStateDict =
        std::make_shared<std::map<std::string, bool>>(std::map<std::string, bool>{{"Menu", true}});
    auto* map = loaded.miniGameStateDict.get();
    gm->RestoreGameData(loaded);
    EXPECT_EQ(&gm->MiniGameStates(), map);
    EXPECT_EQ(gm->GameWeek(), 4);
    // A new game stores its week and forgets every passed game.
    EventHandler::CallStartNewGameEvent(2);
    EXPECT_EQ(gm->GameWeek(), 2);
    EXPECT_TRUE(gm->MiniGameStates().empty());
}

TEST_F(Progress, AfterEachSceneLoadTheMarkersOfRememberedGamesAreUpdated) {
    Begin();
    GameSaveData loaded;
    loaded.miniGameStateDict = std::make_shared<std::map<std::string, bool>>(
        std::map<std::string, bool>{{"Flower_main", true}, {"Menu", false}});
    gm->RestoreGameData(loaded);
    EnterBedroom();
    // Passed: no more taps, invisible, its reward shown.
    EXPECT_TRUE(Passed("Clock"));
    EXPECT_FALSE(ColliderOn("Clock"));
    EXPECT_EQ(Colour("Clock"), (platform::Color{1, 1, 1, 0}));
    EXPECT_TRUE(Marker("Reward").ActiveSelf());
    // Remembered as not passed: only the flag changes.
    EXPECT_FALSE(Passed("Shelf"));
    EXPECT_TRUE(ColliderOn("Shelf"));
    EXPECT_EQ(Colour("Shelf"), (platform::Color{1, 1, 1, 1}));
    // An inactive marker is left alone, as is a marker without an entry.
    EXPECT_FALSE(Passed("Hidden"));
    EXPECT_TRUE(ColliderOn("Hidden"));
    EXPECT_TRUE(Passed("Box"));
    EXPECT_TRUE(ColliderOn("Box"));
    EXPECT_EQ(Colour("Box"), (platform::Color{1, 1, 1, 1}));
}

TEST_F(Progress, AGamePassedInTheRoomShowsAtTheNextLoadAndANewGameShowsNone) {
    Begin();
    EnterBedroom();
    EventHandler::CallGamePassEvent(std::string("Flower_main"));
    EXPECT_TRUE(ColliderOn("Clock"));
    EnterBedroom();
    EXPECT_FALSE(ColliderOn("Clock"));
    EventHandler::CallStartNewGameEvent(1);  // also starts the way to the start scene
    ASSERT_TRUE(g.StepUntil([&] { return !tm->IsTransitionRunning(); }));
    EnterBedroom();
    EXPECT_TRUE(ColliderOn("Clock"));
    EXPECT_FALSE(Marker("Reward").ActiveSelf());
}

}  // namespace
