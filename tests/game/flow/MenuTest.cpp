/*
 * Drives the menu's actions (new game, continue, back to the menu, settings and quit) on a small
 * game built from JSON text, with a persistent scene and a menu scene loaded beside it. The
 * fixture starts that game, then clears the recorded sounds and events, so a test sees only what
 * its own action causes. Tests call the Menu component directly, check what must happen at once,
 * step until the transition is over, and then check the loaded scenes, the sounds and the save.
 * The `menu` pointer belongs to the first menu scene and must not be used after a transition has
 * unloaded it. From a room, tests use the Menu in the persistent scene, and after a return they
 * look the new one up.
 */
#include "game/flow/Menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "game/flow/GameManager.h"
#include "game/flow/SetDrag.h"
#include "game/flow/SetManager.h"
#include "game/flow/TransitionManager.h"
#include "game/save/SaveLoadManager.h"
#include "tests/game/flow/SpineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Starts with a comma because it is added behind other objects in the list of the persistent
// scene. The probe's label is what appears in the recorded events, as in "before watcher
// active=Bedroom".
const std::string PersistentExtra = R"(,
    { "name": "GameManager", "components": [ { "type": "GameManager" } ] },
    { "name": "Watcher", "components": [ { "type": "EventProbe", "label": "watcher" } ] },
    { "name": "Back", "components": [ { "type": "Menu" } ] },
    { "name": "SetManager", "components": [ { "type": "SetManager", "setui": "Settings" } ] },
    { "name": "Settings" })";

// The fields damagedNotice and quitButton refer to objects of this scene by name. The notice
// starts inactive, so finding it active later means that the menu has shown it.
const std::string MenuScene = R"({ "objects": [
    { "name": "Buttons", "components": [ { "type": "Menu", "damagedNotice": "Notice", "quitButton": "Quit" },
                                         { "type": "SetDrag" } ] },
    { "name": "Notice", "active": false },
    { "name": "Quit" } ] })";

class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        g.assets.Write("scenes/Menu.scene.json", MenuScene);
        ASSERT_TRUE(g.Start(spine::PersistentScene(PersistentExtra)));
        // Set before the first steps, because the menu decides early on whether to offer its quit
        // button.
        g.Engine().SetCanQuit(canQuit);
        // The menu scene is loaded once these steps have run. The pointers below can be fetched
        // only after that.
        g.game->Step(2);
        ASSERT_TRUE(g.Loaded("Menu"));
        tm = TransitionManager::Instance();
        gm = Persistent().Find("GameManager")->GetComponent<GameManager>();
        menu = g.Engine().GetScene("Menu")->Find("Buttons")->GetComponent<Menu>();
        g.game->Audio().Clear();
        spine::Seen().clear();
    }
    platform::Scene& Persistent() { return *g.Engine().GetScene("Persistent"); }
    Menu& Back() { return *Persistent().Find("Back")->GetComponent<Menu>(); }
    bool Idle() { return !tm->IsTransitionRunning(); }
    std::size_t Heard(const std::string& what) { return g.game->Audio().Count(what); }
    // Parsing throws on text that is not JSON, so call this only when a save exists.
    nlohmann::json Saved() { return nlohmann::json::parse(g.SaveText()); }
    // The scene is placed between quotes, so this can write a name but not null. A test that needs
    // a null scene writes the file itself.
    void WriteSave(int week, const std::string& scene) {
        g.data.Write("SAVE/data.sav", R"({ "GameManager": { "gameWeek": )" + std::to_string(week) +
                                          R"(, "miniGameStateDict": { "Bedroom": true } },
                                          "TransitionManager": { "currentScene": ")" +
                                          scene + R"(" } })");
    }

    spine::Game g;
    TransitionManager* tm = nullptr;
    GameManager* gm = nullptr;
    Menu* menu = nullptr;
    bool canQuit = true;
};

TEST_F(MenuFlow, ANewGameForgetsTheOldSaveAndStartsInTheStartScene) {
    WriteSave(5, "Flower_main");
    menu->StartGameWeek(3);
    // The old save is gone as soon as the call returns, before the transition has run a single
    // frame.
    EXPECT_FALSE(g.HasSave());
    EXPECT_EQ(Heard("oneshot Music/SE/sound_putin"), 1u);
    EXPECT_TRUE(tm->IsTransitionRunning());
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(g.ActiveName(), "Bedroom");
    EXPECT_FALSE(g.Loaded("Menu"));
    // The save of the transition holds the reset state.
    EXPECT_EQ(Saved()["GameManager"]["gameWeek"], 3);
    EXPECT_TRUE(Saved()["GameManager"]["miniGameStateDict"].empty());
    EXPECT_EQ(Saved()["TransitionManager"]["currentScene"], "Bedroom");
    EXPECT_EQ(Heard("play"), 0u);  // the menu music plays on
}

TEST_F(MenuFlow, ContinueWithNothingToContinueStaysInTheMenuWithoutASound) {
    // No save at all, and a save whose scene is null: the menu's music plays on.
    menu->ContinueGame();
    WriteSave(2, "Flower_main");
    g.data.Write("SAVE/data.sav", R"({ "GameManager": { "gameWeek": 2 },
                                      "TransitionManager": { "currentScene": null } })");
    menu->ContinueGame();
    EXPECT_FALSE(tm->IsTransitionRunning());
    EXPECT_EQ(g.game->Audio().Calls(), std::vector<std::string>{});
    // Waits 60 frames, so a transition or notice that came late would be caught as well.
    g.game->Step(60);
    EXPECT_TRUE(g.Loaded("Menu"));
    EXPECT_FALSE(g.Engine().GetScene("Menu")->Find("Notice")->ActiveSelf());
}

TEST_F(MenuFlow, ContinueRestoresTheGameAndGoesToTheSavedScene) {
    WriteSave(2, "Flower_main");
    menu->ContinueGame();
    // The saved state is back as soon as ContinueGame returns, while the transition has only
    // begun. The room can therefore rely on it when it loads.
    EXPECT_EQ(gm->GameWeek(), 2);
    EXPECT_EQ(gm->MiniGameStates(), (std::map<std::string, bool>{{"Bedroom", true}}));
    EXPECT_TRUE(tm->IsTransitionRunning());
    EXPECT_EQ(Heard("oneshot Music/SE/sound_putin"), 1u);
    EXPECT_EQ(Heard("Music/BGM/bgm_scene01bedroom"), 1u);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(g.ActiveName(), "Flower_main");
    EXPECT_FALSE(g.Loaded("Menu"));
    EXPECT_EQ(Saved()["TransitionManager"]["currentScene"], "Flower_main");
}

TEST_F(MenuFlow, ContinueWithADamagedSaveShowsTheNoticeAndDoesNothingElse) {
    g.data.Write("SAVE/data.sav",
                 R"({ "GameManager": { "gameWeek": 2 } })");  // no TransitionManager record
    platform::LogCapture log;
    menu->ContinueGame();
    EXPECT_TRUE(g.Engine().GetScene("Menu")->Find("Notice")->ActiveSelf());
    // The file does hold a game week of 2. That it is still 0 shows that a save with one record
    // missing is refused whole, with no part of it applied.
    EXPECT_EQ(gm->GameWeek(), 0);
    EXPECT_FALSE(tm->IsTransitionRunning());
    EXPECT_TRUE(g.game->Audio().Calls().empty());
    EXPECT_TRUE(g.data.Exists("SAVE/data.sav.damaged"));
    EXPECT_EQ(log.Count("no record for TransitionManager"), 1u);
}

TEST_F(MenuFlow, BackToTheMenuRecordsAndSavesTheSceneAtOnceThenLeavesIt) {
    menu->StartGameWeek(1);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    // Removes the save written on the way into the room, so the one found below must come from the
    // press on Back.
    std::filesystem::remove(g.SaveFile());
    g.game->Audio().Clear();
    spine::Seen().clear();
    Back().GoBackToMenu();
    // Before the fade-out has ended: the scene is recorded and saved.
    EXPECT_TRUE(tm->IsFade());
    EXPECT_EQ(spine::Seen(), (std::vector<std::string>{"before watcher active=Bedroom",
                                                       "before Bedroom active=Bedroom"}));
    ASSERT_TRUE(g.HasSave());
    EXPECT_EQ(Saved()["TransitionManager"]["currentScene"], "Bedroom");
    EXPECT_EQ(g.game->Audio().Calls().front(), "oneshot Music/SE/sound_putin volume=0.8");
    EXPECT_EQ(Heard("Music/BGM/bgm_ChillPianoPiece"), 1u);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(g.ActiveName(), "Menu");
    EXPECT_FALSE(g.Loaded("Bedroom"));
    // The transition recorded the scene once more and announced the menu.
    ASSERT_EQ(spine::Seen().size(), 5u);
    // The five events are two "before" from the press, two "before" from the transition and one
    // "after". Only the watcher reports the last, since the Bedroom and its probe are unloaded by
    // then.
    EXPECT_EQ(spine::Seen()[2], "before watcher active=Bedroom");
    EXPECT_EQ(spine::Seen()[4], "after watcher active=Menu");
    EXPECT_EQ(Saved()["TransitionManager"]["currentScene"], "Bedroom");
}

TEST_F(MenuFlow, BackToTheMenuGoesAlsoWhileTheRoomHoldsThePauseAndContinueWorksAfter) {
    menu->StartGameWeek(1);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    // The pause would normally hold transitions back. Going to the menu must work despite it and
    // must also end it, or Continue would be stuck there.
    EventHandler::CallGameStateChangeEvent(GameState::Pause);
    Back().GoBackToMenu();
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    ASSERT_EQ(g.ActiveName(), "Menu");
    EXPECT_TRUE(tm->CanTransition());  // the menu holds no one
    // Looked up anew, because the menu scene that `menu` points into was unloaded when the game
    // started.
    g.Engine().GetScene("Menu")->Find("Buttons")->GetComponent<Menu>()->ContinueGame();
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(g.ActiveName(), "Bedroom");
}

TEST_F(MenuFlow, ARefusedBackToTheMenuPlaysNoSoundChangesNoMusicAndSavesNothing) {
    menu->StartGameWeek(1);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    Back().GoBackToMenu();
    ASSERT_TRUE(tm->IsFade());
    g.game->Audio().Clear();
    spine::Seen().clear();
    // The first press has already saved. With that file removed and no frame stepped in between, a
    // save found below could come only from the second press.
    std::filesystem::remove(g.SaveFile());
    Back().GoBackToMenu();  // a second press while the first one fades out
    EXPECT_TRUE(g.game->Audio().Calls().empty());
    EXPECT_TRUE(spine::Seen().empty());
    EXPECT_FALSE(g.HasSave());
}

TEST_F(MenuFlow, BackToTheMenuOutsideAStorySceneDoesNothing) {
    // At start-up the persistent scene is the active one, with the menu loaded beside it, so there
    // is no room to leave or record.
    ASSERT_EQ(g.ActiveName(), "Persistent");
    platform::LogCapture log;
    Back().GoBackToMenu();
    g.game->Step(120);
    EXPECT_TRUE(g.Loaded("Persistent"));
    EXPECT_TRUE(g.Loaded("Menu"));
    EXPECT_FALSE(g.HasSave());
    EXPECT_TRUE(g.game->Audio().Calls().empty());
    EXPECT_EQ(log.Count("Back to the menu: not in a story scene"), 1u);
}

TEST_F(MenuFlow, TheSettingsPanelStartsHiddenAndAnySceneCanOpenIt) {
    platform::SceneObject& panel = *Persistent().Find("Settings");
    EXPECT_FALSE(panel.ActiveSelf());
    // The button's component sits in the menu scene and the panel in the persistent one. They meet
    // through SetManager::instance, which is why any scene can open the panel.
    g.Engine().GetScene("Menu")->Find("Buttons")->GetComponent<SetDrag>()->setdrag();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(SetManager::instance->setui.Get(), &panel);
}

TEST_F(MenuFlow, QuitAsksTheApplicationToQuit) {
    EXPECT_TRUE(g.Engine().GetScene("Menu")->Find("Quit")->ActiveSelf());
    EXPECT_FALSE(g.Engine().QuitRequested());
    menu->QuitGame();
    EXPECT_TRUE(g.Engine().QuitRequested());
}

// The game's own menu: a tap on its quit button, found by its path, ends the
// run at once, and quitting from the menu writes no save.
TEST(MenuQuit, TheMenusQuitButtonEndsTheRunAndWritesNoSave) {
    testsupport::Game g("menu-quit", testsupport::Game::Assets::Real);
    ASSERT_TRUE(g.LoadPersistent());
    g.game->Step(10);
    platform::SceneObject* quit = g.Find("Menu", "MenuCanvas/QuitButton");
    ASSERT_TRUE(quit);
    EXPECT_FALSE(g.Engine().QuitRequested());
    // Taps at the button's own position, so the test follows the layout if the button is moved.
    g.game->Tap(quit->Position().XY());
    EXPECT_TRUE(g.Engine().QuitRequested());
    EXPECT_FALSE(g.HasSave());
}

// A browser page has nothing to quit to: 退出 is not offered, and a request
// (the back key on the menu) leaves the game running instead of freezing it.
class MenuWhereTheGameCannotQuit : public MenuFlow {
protected:
    // The constructor runs before SetUp, which passes the value on to the engine. Set any later,
    // it would have no effect.
    MenuWhereTheGameCannotQuit() { canQuit = false; }
};

TEST_F(MenuWhereTheGameCannotQuit, HidesQuitAndIgnoresARequest) {
    EXPECT_FALSE(g.Engine().GetScene("Menu")->Find("Quit")->ActiveSelf());
    menu->QuitGame();
    EXPECT_FALSE(g.Engine().QuitRequested());
    g.game->Step(2);
    EXPECT_TRUE(g.Loaded("Menu"));
}

}  // namespace
