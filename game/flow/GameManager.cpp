/*
 * Boots the game and keeps its progress in a map from game name to passed flag. A pass event only
 * writes the map; markers pick the flag up at the next AfterSceneLoadedEvent, so passing a game
 * sets its entry to true now and its marker's isPass after the following scene load. Saving hands
 * out the map by shared pointer, and restoring replaces it without touching the markers already in
 * the scene.
 */
#include "game/flow/GameManager.h"

#include "game/audio/SoundManager.h"
#include "game/core/EventHandler.h"
#include "game/core/Globals.h"
#include "game/core/StoryScenes.h"
#include "game/flow/MiniGame.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

void GameManager::OnEnable() {
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &GameManager::OnAfterSceneLoadedEvent);
    EventHandler::GamePassEvent.Subscribe(this, &GameManager::OnGamePassEvent);
    EventHandler::StartNewGameEvent.Subscribe(this, &GameManager::OnStartNewGameEvent);
}

// Mirrors OnEnable pair for pair: the events hold raw pointers, so a subscription left behind
// would outlive this component.
void GameManager::OnDisable() {
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &GameManager::OnAfterSceneLoadedEvent);
    EventHandler::GamePassEvent.Unsubscribe(this, &GameManager::OnGamePassEvent);
    EventHandler::StartNewGameEvent.Unsubscribe(this, &GameManager::OnStartNewGameEvent);
}

void GameManager::Start() {
    // The menu comes up without a fade and without AfterSceneLoadedEvent; the
    // persistent scene stays the active one.
    StartRoutine(WatchMenu(GetEngine().LoadSceneAsync(StoryScenes::Menu)));
    // Neither this nor the music waits for the menu; only WatchMenu awaits the load.
    EventHandler::CallGameStateChangeEvent(GameState::GamePlay);
    SoundManager::PlayBGM(Globals::BGM_main);
    SaveableRegister();
}

platform::StepRoutine GameManager::WatchMenu(platform::AsyncOperation load) {
    co_await load;
    if (!load.Failed()) {
        platform::Log::Write("Entered scene \"Menu\"");
        co_return;
    }
    // The engine logged why the file was refused.
    platform::Log::Write("The menu scene \"Menu\" cannot be loaded; the game cannot go on");
    GetEngine().Quit(1);
}

void GameManager::OnStartNewGameEvent(int week) {
    gameWeek = week;
    // Cleared in place, so a save record still holding this pointer sees the empty map too.
    miniGameStateDict->clear();
}

void GameManager::OnGamePassEvent(const std::optional<std::string>& gameName) {
    if (!gameName) {
        platform::Log::Write("GamePassEvent without a game name: nothing recorded");
        return;
    }
    // Only a game of this game's scenes is worth keeping (and saving).
    if (!GetEngine().SceneExists(*gameName)) {
        platform::Log::Write("GamePassEvent for \"" + *gameName +
                             "\", which names no scene: nothing recorded");
        return;
    }
    (*miniGameStateDict)[*gameName] = true;
}

void GameManager::OnAfterSceneLoadedEvent() {
    for (MiniGame* marker : GetEngine().FindAll<MiniGame>()) {
        auto entry = miniGameStateDict->find(marker->gameName);
        // A game with no entry leaves its marker's isPass as it is.
        if (entry == miniGameStateDict->end()) continue;
        marker->isPass = entry->second;
        marker->UpdateMiniGameState();
    }
}

GameSaveData GameManager::GenerateSaveData() {
    GameSaveData data;
    data.gameWeek = gameWeek;
    data.miniGameStateDict = miniGameStateDict;
    return data;
}

// Keeps miniGameStateDict non-null, which the other methods rely on when they dereference it
// unchecked. A reference taken earlier from MiniGameStates() may dangle afterwards.
void GameManager::RestoreGameData(GameSaveData saveData) {
    gameWeek = saveData.gameWeek;
    // The loaded map becomes ours; a save without one means nothing passed yet.
    miniGameStateDict = saveData.miniGameStateDict
                            ? std::move(saveData.miniGameStateDict)
                            : std::make_shared<std::map<std::string, bool>>();
}
