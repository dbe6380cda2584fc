#include "game/flow/Menu.h"

#include "game/audio/SoundManager.h"
#include "game/core/EventHandler.h"
#include "game/core/Globals.h"
#include "game/core/StoryScenes.h"
#include "game/flow/TransitionManager.h"
#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"

void Menu::Describe(platform::TypeBuilder<Menu>& t) {
    t.Field("damagedNotice", &Menu::damagedNotice);
    t.Field("continueButton", &Menu::continueButton);
    t.Field("sceneRefusedNotice", &Menu::sceneRefusedNotice);
    t.Field("newGameQuestion", &Menu::newGameQuestion);
    t.Method("StartGameWeek", &Menu::StartGameWeek);
    t.Method("ConfirmNewGame", &Menu::ConfirmNewGame);
    t.Method("CancelNewGame", &Menu::CancelNewGame);
    t.Method("ContinueGame", &Menu::ContinueGame);
    t.Method("GoBackToMenu", &Menu::GoBackToMenu);
    t.Method("QuitGame", &Menu::QuitGame);
}

void Menu::StartGameWeek(int gameWeek) {
    SaveLoadManager* saves = SaveLoadManager::Instance();
    if (newGameQuestion && saves && saves->Peek() != LoadResult::NoSave) {
        askedWeek = gameWeek;
        newGameQuestion->SetActive(true);
        return;
    }
    StartNewGame(gameWeek);
}

void Menu::ConfirmNewGame() {
    if (!newGameQuestion || !newGameQuestion->ActiveSelf()) return;
    newGameQuestion->SetActive(false);
    StartNewGame(askedWeek);
}

void Menu::CancelNewGame() {
    if (newGameQuestion) newGameQuestion->SetActive(false);
}

void Menu::StartNewGame(int gameWeek) {
    EventHandler::CallStartNewGameEvent(gameWeek);
    SoundManager::PlaySound(Globals::sound_putin);
}

void Menu::Start() {
    // Greyed out when there is nothing to continue. A damaged save leaves it
    // on: the tap then says why it cannot continue.
    if (!continueButton) return;
    SaveLoadManager* saves = SaveLoadManager::Instance();
    continueButton->interactable = saves && saves->Peek() != LoadResult::NoSave;
    if (continueButton->interactable) return;
    // The button dims itself; its label, a child, dims with it.
    platform::SceneObject& button = continueButton->Object();
    for (std::size_t i = 0; i < button.ChildCount(); ++i)
        if (auto* label = button.Child(i)->GetComponent<platform::Text>()) {
            label->color.r *= 0.5f;
            label->color.g *= 0.5f;
            label->color.b *= 0.5f;
        }
}

void Menu::ShowSceneRefused() {
    if (sceneRefusedNotice) sceneRefusedNotice->SetActive(true);
}

void Menu::ContinueGame() {
    SaveLoadManager* saves = SaveLoadManager::Instance();
    const LoadResult result = saves ? saves->Load() : LoadResult::NoSave;
    if (result == LoadResult::Damaged) {
        // Nothing was restored: tell the player and stay as we are.
        if (damagedNotice) damagedNotice->SetActive(true);
        return;
    }
    // Sound and music only when the game really goes on to the saved scene.
    TransitionManager* transitions = TransitionManager::Instance();
    if (result != LoadResult::Restored || !transitions || !transitions->IsTransitionRunning())
        return;
    SoundManager::PlaySound(Globals::sound_putin);
    SoundManager::PlayBGM(Globals::BGM_S01);
}

void Menu::GoBackToMenu() {
    platform::Scene* activeScene = GetEngine().ActiveScene();
    // Only a story scene can be left for the menu; leaving the persistent scene would end the game.
    if (!activeScene || !StoryScenes::IsStoryScene(GetEngine(), activeScene->Name())) {
        platform::Log::Write("Back to the menu: not in a story scene");
        return;
    }
    // Sound, music and saves only when the way back is really taken: a refused
    // press (a transition is already under way) changes nothing.
    TransitionManager* transitions = TransitionManager::Instance();
    if (!transitions || !transitions->TransitionToMenu(activeScene->Name())) {
        platform::Log::Write("Back to the menu: a transition is under way");
        return;
    }
    SoundManager::PlaySound(Globals::sound_putin);
    SoundManager::PlayBGM(Globals::BGM_main);
    EventHandler::CallBeforeSceneUnloadEvent();
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->Save();
}

void Menu::QuitGame() {
    GetEngine().Quit();
}
