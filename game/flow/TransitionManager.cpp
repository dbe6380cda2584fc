#include "game/flow/TransitionManager.h"

#include <cmath>
#include <limits>

#include "game/comfort/GameSettings.h"
#include "game/core/StoryScenes.h"
#include "game/flow/Menu.h"
#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace {

// True when the two alphas are as good as equal (relative to their size, with
// a floor at a few times the smallest positive float).
bool Approximately(float a, float b) {
    const float floor = 8 * std::numeric_limits<float>::denorm_min();
    return std::fabs(b - a) < std::fmax(0.000001f * std::fmax(std::fabs(a), std::fabs(b)), floor);
}

}  // namespace

void TransitionManager::Describe(platform::TypeBuilder<TransitionManager>& t) {
    t.Field("startScene", &TransitionManager::startScene).SceneName();
    t.Field("fadeCanvasGroup", &TransitionManager::fadeCanvasGroup);
    t.Field("fadeDuration", &TransitionManager::fadeDuration);
    t.Field("quickFadeDuration", &TransitionManager::quickFadeDuration);
    t.Check([](const TransitionManager& m, platform::LoadContext& ctx) {
        if (!m.fadeCanvasGroup) ctx.Warn("no fadeCanvasGroup: transitions will cut without a fade");
    });
}

void TransitionManager::Awake() {
    Singleton::Awake();
}

void TransitionManager::OnEnable() {
    EventHandler::GameStateChangeEvent.Subscribe(this, &TransitionManager::OnGameStateChangeEvent);
    EventHandler::StartNewGameEvent.Subscribe(this, &TransitionManager::OnStartNewGameEvent);
}

void TransitionManager::OnDisable() {
    EventHandler::GameStateChangeEvent.Unsubscribe(this,
                                                   &TransitionManager::OnGameStateChangeEvent);
    EventHandler::StartNewGameEvent.Unsubscribe(this, &TransitionManager::OnStartNewGameEvent);
}

void TransitionManager::Start() {
    // A duplicate waiting for its destruction must not take the record's key.
    if (IsRegisteredInstance()) SaveableRegister();
}

void TransitionManager::OnGameStateChangeEvent(GameState gameState) {
    canTransition = gameState == GameState::GamePlay;
}

void TransitionManager::OnStartNewGameEvent(int) {
    // No checks: a new game always leaves the menu.
    StartRoutine(TransitionToScene(std::string(StoryScenes::Menu), startScene));
}

void TransitionManager::Transition(std::string from, std::string to) {
    // Refused from the start of a transition until its fade-in has ended, so
    // that no second swap can begin under the covered screen.
    if (isFade || !canTransition || runningTransitions > 0) return;
    StartRoutine(TransitionToScene(std::move(from), std::move(to)));
}

bool TransitionManager::TransitionToMenu(std::string from) {
    if (isFade || runningTransitions > 0) return false;
    StartRoutine(TransitionToScene(std::move(from), std::string(StoryScenes::Menu)));
    return true;
}

platform::StepRoutine TransitionManager::TransitionToScene(std::string from, std::string to) {
    // Counts this transition as running for as long as its frame lives, also
    // when the routine is stopped half way.
    struct Running {
        TransitionManager& manager;
        Running(TransitionManager& m, const std::string& to) : manager(m) {
            ++manager.runningTransitions;
            manager.transitionTarget = to;
        }
        ~Running() { --manager.runningTransitions; }
    } running(*this, to);

    platform::Engine& engine = GetEngine();
    // With less motion there is no dip through black: the panel shows the
    // screen as it is, at once, and fades off the next room, a quick
    // cross-dissolve. Set on every transition, so one stopped half way leaves
    // the next as it should be.
    const bool dissolve = GameSettings::LessMotion();
    platform::CanvasGroup* panel = fadeCanvasGroup.Get();
    platform::Image* panelImage = PanelImage();
    if (panelImage) panelImage->keptFrame = dissolve;
    if (dissolve && panel && panelImage) {
        isFade = true;
        panel->blocksRaycasts = true;
        panel->alpha = 1;
        co_await platform::NextFrame{};  // the room left behind is kept as it shows now
    }
    co_await Fade(1);
    // The covered screen keeps catching the pointer while the scenes are
    // swapped: nothing under it (the menu's buttons, an exit of the scene being
    // left) can be pressed blind. Fade(0) lets go when the scene is uncovered.
    if (platform::CanvasGroup* group = fadeCanvasGroup.Get()) group->blocksRaycasts = true;
    if (!from.empty()) {
        if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->Save();
        EventHandler::CallBeforeSceneUnloadEvent();
        co_await engine.UnloadSceneAsync(from);
        platform::Log::Write("Left scene \"" + from + "\"");
    }
    platform::AsyncOperation load = engine.LoadSceneAsync(to);
    co_await load;
    if (load.Failed() && to != StoryScenes::Menu) {
        // The engine logged why. A black screen would be a dead end: the
        // player goes to the menu, which says the scene could not be shown.
        platform::AsyncOperation menu = engine.LoadSceneAsync(StoryScenes::Menu);
        co_await menu;
        if (menu.Failed()) {
            platform::Log::Write("Neither \"" + to + "\" nor the menu can be shown; quitting");
            engine.Quit(1);
            co_return;
        }
        for (Menu* shown : engine.FindAll<Menu>()) shown->ShowSceneRefused();
        platform::Log::Write("Refused scene \"" + to + "\"; back in the menu");
        to = std::string(StoryScenes::Menu);
    } else if (load.Failed()) {
        platform::Log::Write("The menu cannot be shown; quitting");
        engine.Quit(1);
        co_return;
    } else {
        platform::Log::Write("Entered scene \"" + to + "\"");
    }
    engine.SetActiveScene(engine.SceneAt(engine.SceneCount() - 1));
    // The menu holds no one: a pause left by the room (a talk cut short, the
    // guide waiting for the drawer) must not refuse 继续 later.
    if (engine.ActiveScene() && engine.ActiveScene()->Name() == StoryScenes::Menu)
        EventHandler::CallGameStateChangeEvent(GameState::GamePlay);
    EventHandler::CallAfterSceneLoadedEvent();
    co_await Fade(0);
    if (platform::Image* image = PanelImage()) image->keptFrame = false;
}

platform::Image* TransitionManager::PanelImage() const {
    platform::CanvasGroup* panel = fadeCanvasGroup.Get();
    return panel ? panel->Object().GetComponent<platform::Image>() : nullptr;
}

platform::StepRoutine TransitionManager::Fade(float targetAlpha) {
    isFade = true;
    platform::CanvasGroup* group = fadeCanvasGroup.Get();
    if (group) group->blocksRaycasts = true;
    const float start = group ? group->alpha : targetAlpha;
    // Computed once, so every fade lasts its duration whatever the starting alpha.
    const float duration =
        GameSettings::LessMotion() ? std::fmin(fadeDuration, quickFadeDuration) : fadeDuration;
    const float speed = duration > 0 ? std::fabs(start - targetAlpha) / duration
                                     : std::numeric_limits<float>::infinity();
    for (;;) {
        group = fadeCanvasGroup.Get();
        const float alpha = group ? group->alpha : targetAlpha;
        if (Approximately(alpha, targetAlpha)) {
            if (group) group->blocksRaycasts = false;
            isFade = false;
            co_return;
        }
        const float step = speed * static_cast<float>(GetEngine().DeltaTime());
        const float left = targetAlpha - alpha;
        // Written so that a step that is not a number (no duration, no frame yet) arrives.
        const bool arrives = !(step < std::fabs(left));
        group->alpha = arrives ? targetAlpha : alpha + std::copysign(step, left);
        co_await platform::NextFrame{};
    }
}

GameSaveData TransitionManager::GenerateSaveData() {
    GameSaveData data;
    platform::Scene* activeScene = GetEngine().ActiveScene();
    if (activeScene && StoryScenes::IsStoryScene(GetEngine(), activeScene->Name()))
        data.currentScene = activeScene->Name();
    else if (runningTransitions > 0 && StoryScenes::IsStoryScene(GetEngine(), transitionTarget))
        // Leaving the menu: the player is about to be in the target scene.
        data.currentScene = transitionTarget;
    return data;
}

TransitionManager::ContinueBlock TransitionManager::WhyNotContinue(
    platform::Engine& engine, const std::optional<std::string>& savedScene) {
    if (!savedScene || !StoryScenes::IsStoryScene(engine, *savedScene))
        return ContinueBlock::NoScene;
    // A story scene whose file is gone: the save stays as it is for a mended install.
    if (!engine.SceneExists(*savedScene)) return ContinueBlock::RoomMissing;
    // The save of a finished story: the closing video was its last scene.
    if (*savedScene == "Lab_CG3") return ContinueBlock::Finished;
    return ContinueBlock::Nothing;
}

void TransitionManager::RestoreGameData(GameSaveData saveData) {
    switch (WhyNotContinue(GetEngine(), saveData.currentScene)) {
        case ContinueBlock::NoScene:
            platform::Log::Write("Continue: the save names no story scene; staying in the menu");
            return;
        case ContinueBlock::RoomMissing:
            platform::Log::Write("Continue: the saved room \"" + *saveData.currentScene +
                                 "\" has no scene file; staying in the menu");
            return;
        case ContinueBlock::Finished:
            // Continue does not play the ending again.
            platform::Log::Write("Continue: the story is finished; staying in the menu");
            return;
        case ContinueBlock::Nothing:
            break;
    }
    Transition(std::string(StoryScenes::Menu), *saveData.currentScene);
}
