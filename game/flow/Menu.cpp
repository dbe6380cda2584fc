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
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Menu::Describe(platform::TypeBuilder<Menu>& t) {
    t.Field("damagedNotice", &Menu::damagedNotice);
    t.Field("continueButton", &Menu::continueButton);
    t.Field("sceneRefusedNotice", &Menu::sceneRefusedNotice);
    t.Field("finishedNotice", &Menu::finishedNotice);
    t.Field("roomMissingNotice", &Menu::roomMissingNotice);
    t.Field("newGameQuestion", &Menu::newGameQuestion);
    t.Field("quitButton", &Menu::quitButton);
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

namespace {

// Halves the colours of the button's picture and its label (a child): it looks
// unavailable while it still answers a tap.
void DimLook(platform::Button& button) {
    platform::SceneObject& object = button.Object();
    auto dim = [](platform::Color& c) {
        c.r *= 0.5f;
        c.g *= 0.5f;
        c.b *= 0.5f;
    };
    // The renderer dims the picture of a button that is off; one that answers, here.
    auto* image = object.GetComponent<platform::Image>();
    if (button.interactable && image) dim(image->color);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* label = object.Child(i)->GetComponent<platform::Text>()) dim(label->color);
}

}  // namespace

void Menu::Start() {
    if (quitButton && !GetEngine().CanQuit()) quitButton->SetActive(false);
    // Off when there is nothing to continue. A damaged save leaves it on, and a
    // save that cannot be continued (a finished story, a missing room) dims it:
    // the tap then says why.
    if (!continueButton) return;
    SaveLoadManager* saves = SaveLoadManager::Instance();
    continueButton->interactable = saves && saves->Peek() != LoadResult::NoSave;
    if (!continueButton->interactable || BlockedNotice()) DimLook(*continueButton);
}

platform::SceneObject* Menu::BlockedNotice() {
    SaveLoadManager* saves = SaveLoadManager::Instance();
    if (!saves || saves->Peek() != LoadResult::Restored) return nullptr;
    switch (TransitionManager::WhyNotContinue(GetEngine(), saves->PeekScene())) {
        case TransitionManager::ContinueBlock::Finished:
            return finishedNotice.Get();
        case TransitionManager::ContinueBlock::RoomMissing:
            return roomMissingNotice.Get();
        case TransitionManager::ContinueBlock::NoScene:
        case TransitionManager::ContinueBlock::Nothing:
            break;
    }
    return nullptr;
}

void Menu::ShowNotice(platform::SceneObject* notice) {
    for (const auto& other : {damagedNotice, sceneRefusedNotice, finishedNotice, roomMissingNotice})
        if (other && other.Get() != notice) other->SetActive(false);
    if (notice) notice->SetActive(true);
}

void Menu::ShowSceneRefused() {
    ShowNotice(sceneRefusedNotice.Get());
}

void Menu::ContinueGame() {
    // A save that cannot be continued is left exactly as it is (it may be played
    // again once the room's file is back); the player is told why.
    if (platform::SceneObject* notice = BlockedNotice()) {
        ShowNotice(notice);
        return;
    }
    SaveLoadManager* saves = SaveLoadManager::Instance();
    const LoadResult result = saves ? saves->Load() : LoadResult::NoSave;
    if (result == LoadResult::Damaged) {
        // Nothing was restored: tell the player and stay as we are.
        ShowNotice(damagedNotice.Get());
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
