#pragma once

#include <optional>
#include <string>

#include "game/core/EventHandler.h"
#include "game/core/Singleton.h"
#include "game/save/ISaveable.h"
#include "platform/core/StepRoutine.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {
class Image;
}

// Moves the player between story scenes: fade out, save, let the managers
// record the scene being left, swap the scenes, make the new one active, let
// the managers re-apply their state, fade in.
class TransitionManager : public Singleton<TransitionManager>, public ISaveable {
public:
    static void Describe(platform::TypeBuilder<TransitionManager>& t);

    // Starts the transition unless one is running (from its start until its
    // fade-in has ended) or transitions are not allowed (Pause). Refusals are silent.
    void Transition(std::string from, std::string to);
    // The way back to the menu: starts the transition from `from` to the menu
    // unless one is running, also while a room holds the game in Pause (the
    // player asked to leave; the menu holds no one). Returns whether it started.
    bool TransitionToMenu(std::string from);

    // The active scene when it is a story scene; during a transition out of
    // the menu, the scene the transition is going to.
    GameSaveData GenerateSaveData() override;
    // Starts the transition from the menu to the saved scene, if it is a story scene
    // other than the closing video (a finished story stays in the menu).
    void RestoreGameData(GameSaveData saveData) override;

    // Why 继续 cannot go to a saved scene, or Nothing when it can.
    enum class ContinueBlock { Nothing, NoScene, Finished, RoomMissing };
    static ContinueBlock WhyNotContinue(platform::Engine& engine,
                                        const std::optional<std::string>& savedScene);

    std::string startScene;
    platform::Ref<platform::CanvasGroup> fadeCanvasGroup;
    float fadeDuration = 1;
    // With less motion the room left behind dissolves into the next in this time.
    float quickFadeDuration = 0.15f;

    bool IsFade() const { return isFade; }
    bool CanTransition() const { return canTransition; }
    bool IsTransitionRunning() const { return runningTransitions > 0; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnGameStateChangeEvent(GameState gameState);
    void OnStartNewGameEvent(int obj);
    platform::StepRoutine TransitionToScene(std::string from, std::string to);
    platform::StepRoutine Fade(float targetAlpha);
    platform::Image* PanelImage() const;

    bool isFade = false;
    bool canTransition = false;
    int runningTransitions = 0;    // a count: the new-game transition may overlap another
    std::string transitionTarget;  // the scene the latest transition is going to
};
