#include "game/flow/TransitionManager.h"
#include "platform/data/TypeBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/comfort/GameSettings.h"
#include "game/flow/Teleport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/game/flow/SpineFixture.h"

namespace {

class Transitions : public ::testing::Test {
protected:
    void Begin(double step = 1.0 / 60, const std::string& extra = "") {
        ASSERT_TRUE(g.Start(
            spine::PersistentScene(
                R"(, { "name": "Watcher", "components": [ { "type": "EventProbe", "label": "watcher" } ] })" +
                extra),
            step));
        g.game->Step();
        tm = TransitionManager::Instance();
        ASSERT_NE(tm, nullptr);
        panel = g.Engine()
                    .GetScene("Persistent")
                    ->Find("FadeCanvas/FadePanel")
                    ->GetComponent<platform::CanvasGroup>();
    }
    void Play() { EventHandler::CallGameStateChangeEvent(GameState::GamePlay); }
    bool Idle() { return !tm->IsTransitionRunning(); }
    // Runs a transition to its end.
    void Go(const std::string& from, const std::string& to) {
        tm->Transition(from, to);
        ASSERT_TRUE(tm->IsTransitionRunning()) << from << " -> " << to;
        ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    }
    std::optional<std::string> SavedScene() {
        auto json = nlohmann::json::parse(g.SaveText());
        const auto& scene = json["TransitionManager"]["currentScene"];
        return scene.is_null() ? std::nullopt
                               : std::optional<std::string>(scene.get<std::string>());
    }

    spine::Game g;
    TransitionManager* tm = nullptr;
    platform::CanvasGroup* panel = nullptr;
};

TEST_F(Transitions, RefusedBeforeAnyGameStateAndWhilePaused) {
    Begin();
    tm->Transition("", "Bedroom");
    EXPECT_FALSE(tm->IsTransitionRunning());
    EventHandler::CallGameStateChangeEvent(GameState::Pause);
    tm->Transition("", "Bedroom");
    EXPECT_FALSE(tm->IsTransitionRunning());
    g.game->Step(60);
    EXPECT_FALSE(g.Loaded("Bedroom"));
    Play();
    tm->Transition("", "Bedroom");
    EXPECT_TRUE(tm->IsTransitionRunning());
    EXPECT_TRUE(tm->IsFade());  // set inside the call
}

// Frames from a transition's request until the panel covers the screen, and
// from then until the room is uncovered again; with less motion the panel
// shows the room left behind (a kept frame), not black, and dissolves off the next.
TEST_F(Transitions, WithLessMotionTheRoomsCrossDissolveQuickly) {
    Begin(1.0 / 60, R"(, { "name": "Settings", "components": [ { "type": "GameSettings" } ] })");
    Play();
    Go("", "Bedroom");
    auto* image = panel->Object().GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    struct Fades {
        int out = 0, in = 0;
        bool keptWhileCovered = true, keptAfter = false;
    };
    auto fades = [&](const std::string& from, const std::string& to) {
        Fades f;
        tm->Transition(from, to);
        while (panel->alpha < 1 && f.out < 600) ++f.out, g.game->Step();
        while (tm->IsTransitionRunning() && f.in < 600) {
            if (panel->alpha > 0) f.keptWhileCovered = f.keptWhileCovered && image->keptFrame;
            ++f.in, g.game->Step();
        }
        f.keptAfter = image->keptFrame;
        return f;
    };
    const Fades slow = fades("Bedroom", "Flower_main");
    EXPECT_GE(slow.out, 29);  // the fixture's fades last 0.5 s each
    EXPECT_FALSE(slow.keptWhileCovered) << "without less motion the panel is black";
    GameSettings::instance.Get()->SetLessMotion(true);
    const Fades quick = fades("Flower_main", "Bedroom");
    EXPECT_LE(quick.out, 1) << "covered at once: it shows the room as it is";
    EXPECT_TRUE(quick.keptWhileCovered);
    EXPECT_LE(quick.in, slow.in - 20);
    EXPECT_GE(quick.in, 9) << "a dissolve of 0.15 s, not a cut";
    EXPECT_FALSE(quick.keptAfter);
    EXPECT_TRUE(g.Loaded("Bedroom"));
    // Asked for again without less motion, the panel is black once more.
    GameSettings::instance.Get()->SetLessMotion(false);
    EXPECT_FALSE(fades("Bedroom", "Flower_main").keptWhileCovered);
}

TEST_F(Transitions, FadeOutSaveRecordUnloadLoadActivateAnnounceFadeIn) {
    Begin();
    Play();
    Go("", "Bedroom");
    spine::Seen().clear();
    tm->Transition("Bedroom", "Flower_main");
    // Covering: the panel catches the pointer and alpha climbs; nothing else happens yet.
    float last = 0;
    while (panel->alpha < 1) {
        EXPECT_TRUE(panel->blocksRaycasts);
        EXPECT_GE(panel->alpha, last);
        last = panel->alpha;
        EXPECT_FALSE(g.HasSave());
        EXPECT_TRUE(spine::Seen().empty());
        g.game->Step();
    }
    ASSERT_TRUE(g.StepUntil([&] { return !spine::Seen().empty(); }));
    // The save came first and names the scene being left.
    EXPECT_EQ(SavedScene(), "Bedroom");
    EXPECT_EQ(spine::Seen(), (std::vector<std::string>{"before watcher active=Bedroom",
                                                       "before Bedroom active=Bedroom"}));
    EXPECT_FALSE(tm->IsFade());          // between the fades
    EXPECT_TRUE(panel->blocksRaycasts);  // the covered screen still catches the pointer
    ASSERT_TRUE(g.StepUntil([&] { return spine::Seen().size() > 2; }));
    // Managers first, then the new scene's own components, with the new scene active.
    EXPECT_EQ(spine::Seen(),
              (std::vector<std::string>{
                  "before watcher active=Bedroom", "before Bedroom active=Bedroom",
                  "after watcher active=Flower_main", "after Flower_main active=Flower_main"}));
    EXPECT_FALSE(g.Loaded("Bedroom"));
    // The fade-in began right after the announcement.
    EXPECT_GT(panel->alpha, 0.9f);
    EXPECT_LT(panel->alpha, 1.0f);
    EXPECT_TRUE(panel->blocksRaycasts);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_FALSE(panel->blocksRaycasts);
    EXPECT_EQ(g.ActiveName(), "Flower_main");
}

TEST_F(Transitions, WithoutASceneToLeaveNothingIsSavedOrUnloaded) {
    Begin();
    Play();
    g.Engine().LoadScene("Flower_main");
    g.game->Step();
    spine::Seen().clear();
    Go("", "Bedroom");
    EXPECT_FALSE(g.HasSave());
    EXPECT_TRUE(g.Loaded("Flower_main"));
    EXPECT_EQ(g.ActiveName(), "Bedroom");
    // Every loaded scene's components hear it, the new scene's last.
    EXPECT_EQ(spine::Seen(), (std::vector<std::string>{"after watcher active=Bedroom",
                                                       "after Flower_main active=Bedroom",
                                                       "after Bedroom active=Bedroom"}));
    EXPECT_EQ(panel->alpha, 0);
}

TEST_F(Transitions, GoingFromASceneToItselfReloadsItFresh) {
    Begin();
    Play();
    Go("", "Bedroom");
    platform::SceneObject* before = g.Engine().GetScene("Bedroom")->Find("Probe");
    before->GetComponent<spine::EventProbe>()->label = "changed";
    platform::Ref<platform::SceneObject> old(before);
    spine::Seen().clear();
    Go("Bedroom", "Bedroom");
    EXPECT_FALSE(old);
    EXPECT_EQ(
        g.Engine().GetScene("Bedroom")->Find("Probe")->GetComponent<spine::EventProbe>()->label,
        "Bedroom");
    EXPECT_EQ(spine::Seen(), (std::vector<std::string>{
                                 "before watcher active=Bedroom", "before changed active=Bedroom",
                                 "after watcher active=Bedroom", "after Bedroom active=Bedroom"}));
}

// A request is refused from the start of a transition until its fade-in has
// ended: in the same frame, during both fades and while the scenes are swapped.
TEST_F(Transitions, NoSecondTransitionBeforeTheFirstHasFadedIn) {
    Begin();
    Play();
    Go("", "Bedroom");
    tm->Transition("Bedroom", "Flower_main");
    int swapFrames = 0;
    while (tm->IsTransitionRunning()) {
        if (!tm->IsFade()) ++swapFrames;
        tm->Transition("Bedroom", "Menu");
        tm->Transition(g.ActiveName(), "Menu");
        g.game->Step();
    }
    EXPECT_GT(swapFrames, 0);  // the window between the fades was tried too
    g.game->Step(120);
    EXPECT_FALSE(g.Loaded("Menu"));
    EXPECT_EQ(g.ActiveName(), "Flower_main");
    Go("Flower_main", "Menu");  // and once it is over, transitions work again
    EXPECT_EQ(g.ActiveName(), "Menu");
}

TEST_F(Transitions, ANewGameStartsItsTransitionEvenDuringAFade) {
    Begin();
    Play();
    Go("", "Menu");
    tm->Transition("Menu", "Flower_main");
    g.game->Step(3);
    ASSERT_TRUE(tm->IsFade());
    EventHandler::CallStartNewGameEvent(1);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_TRUE(g.Loaded("Bedroom"));
    EXPECT_FALSE(g.Loaded("Menu"));
    EXPECT_EQ(panel->alpha, 0);
    // The new game also starts without GamePlay.
    EventHandler::CallGameStateChangeEvent(GameState::Pause);
    g.Engine().LoadScene("Menu");
    g.game->Step();
    EventHandler::CallStartNewGameEvent(1);
    EXPECT_TRUE(tm->IsTransitionRunning());
}

// Uncovers the screen at once when a scene has loaded.
class Uncoverer : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Uncoverer>& t) {
        t.Field("panel", &Uncoverer::panel);
    }
    platform::Ref<platform::CanvasGroup> panel;

protected:
    void OnEnable() override {
        EventHandler::AfterSceneLoadedEvent.Subscribe(this, &Uncoverer::OnAfterSceneLoadedEvent);
    }
    void OnDisable() override {
        EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &Uncoverer::OnAfterSceneLoadedEvent);
    }

private:
    void OnAfterSceneLoadedEvent() {
        if (panel) panel->alpha = 0;
    }
};

TEST_F(Transitions, AFadeToTheAlphaThereIsEndsInItsFirstStep) {
    Begin();
    Play();
    Go("", "Bedroom");
    panel->alpha = 1;
    spine::Seen().clear();
    tm->Transition("Bedroom", "Flower_main");
    // Fade(1) ended inside the call: the save and the unload event happened already.
    EXPECT_FALSE(tm->IsFade());
    EXPECT_TRUE(g.HasSave());
    EXPECT_EQ(spine::Seen().size(), 2u);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(panel->alpha, 0);

    // Fade(0) from alpha 0 ends in the frame of the scene event and lets the pointer through.
    g.Engine().GetScene("Persistent")->AddRoot("Uncoverer").AddComponent<Uncoverer>().panel = panel;
    spine::Seen().clear();
    tm->Transition("Flower_main", "Bedroom");
    ASSERT_TRUE(g.StepUntil([&] { return spine::Seen().size() == 4; }));  // two before, two after
    EXPECT_EQ(spine::Seen().back(), "after Bedroom active=Bedroom");
    EXPECT_FALSE(tm->IsTransitionRunning());
    EXPECT_FALSE(tm->IsFade());
    EXPECT_FALSE(panel->blocksRaycasts);
}

TEST_F(Transitions, TheCoveredScreenTakesNoTapsWhileTheScenesAreSwapped) {
    // A menu button opens a panel of the persistent scene: a press shows after the menu is gone.
    g.assets.Write("scenes/Menu.scene.json",
                   R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Button", "position": [960, 540], "components": [
            { "type": "UiRect", "size": [400, 200] }, { "type": "SetDrag" },
            { "type": "Button", "onClick": [ { "object": "Canvas/Button", "component": "SetDrag",
                                               "method": "setdrag" } ] } ] } ] } ] })");
    Begin(
        1.0 / 60,
        R"(, { "name": "SetManager", "components": [ { "type": "SetManager", "setui": "Panel" } ] },
                        { "name": "Panel" })");
    platform::SceneObject& panelShown = *g.Engine().GetScene("Persistent")->Find("Panel");
    Play();
    Go("", "Menu");
    tm->Transition("Menu", "Bedroom");
    ASSERT_TRUE(g.StepUntil([&] { return !tm->IsFade(); }));
    ASSERT_TRUE(g.Loaded("Menu"));  // still there, under the black screen
    // A quick click: down and up within one frame.
    g.game->PointerDown({960, 540});
    g.game->PointerUp({960, 540});
    g.game->Step();
    EXPECT_FALSE(panelShown.ActiveSelf());
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(g.ActiveName(), "Bedroom");
}

TEST(TransitionFade, CoversTheScreenInFadeDurationAtAnyFrameRate) {
    for (double step : {1.0 / 24, 1.0 / 30, 1.0 / 60, 1.0 / 144, 0.013}) {
        spine::Game g;
        ASSERT_TRUE(g.Start(spine::PersistentScene(), step));
        g.game->Step();
        TransitionManager* tm = TransitionManager::Instance();
        auto* panel = g.Engine()
                          .GetScene("Persistent")
                          ->Find("FadeCanvas/FadePanel")
                          ->GetComponent<platform::CanvasGroup>();
        EventHandler::CallGameStateChangeEvent(GameState::GamePlay);
        tm->Transition("", "Bedroom");
        // The fade stops within a millionth of its target.
        int frames = 1;  // the first move happened inside the call
        while (panel->alpha < 1 - 1e-6f && frames < 1000) {
            g.game->Step();
            ++frames;
        }
        EXPECT_NEAR(frames * step, 0.5, step + 1e-9) << "step " << step;
        // Uncovering takes as long.
        ASSERT_TRUE(g.StepUntil([&] { return panel->alpha < 1 - 1e-6f; }));
        int inFrames = 1;
        while (panel->alpha > 1e-6f && inFrames < 1000) {
            g.game->Step();
            ++inFrames;
        }
        EXPECT_NEAR(inFrames * step, 0.5, step + 1e-9) << "step " << step;
    }
}

TEST_F(Transitions, TheSavedSceneIsAlwaysAStorySceneEvenWhenLeavingTheMenu) {
    Begin();
    Play();
    // Menu loaded at start-up: the persistent scene is the active one.
    g.Engine().LoadScene("Menu");
    g.game->Step();
    ASSERT_EQ(g.ActiveName(), "Persistent");
    EXPECT_FALSE(tm->GenerateSaveData().currentScene);
    EventHandler::CallStartNewGameEvent(1);
    ASSERT_TRUE(g.StepUntil([&] { return g.Loaded("Bedroom"); }));
    EXPECT_EQ(SavedScene(), "Bedroom");
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    // The menu reached by a transition is the active scene when it is left.
    Go("Bedroom", "Menu");
    ASSERT_EQ(g.ActiveName(), "Menu");
    tm->Transition("Menu", "Flower_main");
    ASSERT_TRUE(g.StepUntil([&] { return g.Loaded("Flower_main"); }));
    EXPECT_EQ(SavedScene(), "Flower_main");
    const GameSaveData record = tm->GenerateSaveData();
    EXPECT_EQ(record.gameWeek, 0);
    EXPECT_FALSE(record.miniGameStateDict || record.itemAvailableDict ||
                 record.interactiveStateDict || record.itemList);
}

TEST_F(Transitions, ContinueGoesOnlyToAStoryScene) {
    g.assets.Write("scenes/Lab_CG3.scene.json", R"({ "objects": [] })");
    Begin();
    Play();
    const std::optional<std::string> refused[] = {
        std::nullopt, "Menu",       "Persistent",      "Nowhere",
        "",           "../Bedroom", "Bedroom/../Menu", "Lab_Main",  // Lab_Main: no file here
        "Lab_CG3"};  // the closing video: the story is finished
    for (const auto& scene : refused) {
        GameSaveData data;
        data.currentScene = scene;
        platform::LogCapture log;
        tm->RestoreGameData(data);
        EXPECT_FALSE(tm->IsTransitionRunning()) << scene.value_or("(absent)");
        EXPECT_EQ(log.Count("staying in the menu"), 1u) << scene.value_or("(absent)");
    }
    GameSaveData data;
    data.currentScene = "Flower_main";
    tm->RestoreGameData(data);
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(g.ActiveName(), "Flower_main");
}

TEST_F(Transitions, ATeleportAsksForTheTransitionToItsTarget) {
    g.assets.Write("scenes/Bedroom.scene.json",
                   R"({ "objects": [ { "name": "Door", "tag": "Teleport", "components": [
        { "type": "Teleport", "sceneFrom": "Bedroom", "sceneToGO": "Flower_main" } ] } ] })");
    Begin();
    Play();
    Go("", "Bedroom");
    g.Engine().GetScene("Bedroom")->Find("Door")->GetComponent<Teleport>()->TeleportToScene();
    ASSERT_TRUE(g.StepUntil([&] { return Idle(); }));
    EXPECT_EQ(g.ActiveName(), "Flower_main");
    EXPECT_FALSE(g.Loaded("Bedroom"));
}

}  // namespace
