#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/save/ISaveable.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/StepRoutine.h"

// Starts the game (menu, free play, menu music) and keeps its progress: the
// week of the current game and the mini-games passed, re-applied to their
// markers after every scene load.
class GameManager : public platform::Component, public ISaveable {
public:
    GameSaveData GenerateSaveData() override;
    void RestoreGameData(GameSaveData saveData) override;

    int GameWeek() const { return gameWeek; }
    // The passed mini-games by name (shared with the last save's record).
    const std::map<std::string, bool>& MiniGameStates() const { return *miniGameStateDict; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnStartNewGameEvent(int gameWeek);
    void OnGamePassEvent(const std::optional<std::string>& gameName);
    void OnAfterSceneLoadedEvent();
    // Waits for the menu's load: without a menu the game cannot be played, so
    // the run ends with a message and a failure status instead of a black screen.
    platform::StepRoutine WatchMenu(platform::AsyncOperation load);

    std::shared_ptr<std::map<std::string, bool>> miniGameStateDict =
        std::make_shared<std::map<std::string, bool>>();
    int gameWeek = 0;
};
