#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

// The operations of the menu buttons and of the back-to-menu button.
class Menu : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Menu>& t);

    // With a game in progress (a save exists) and a question to ask, asks
    // first (开始新游戏将覆盖当前进度); ConfirmNewGame then starts the week.
    void StartGameWeek(int gameWeek);
    void ConfirmNewGame();
    void CancelNewGame();
    void ContinueGame();
    void GoBackToMenu();
    void QuitGame();

    // Shows sceneRefusedNotice: the scene the player was going to could not be loaded.
    void ShowSceneRefused();

    // Shown when Continue finds only a damaged save ("存档损坏，无法继续"); may be empty.
    platform::Ref<platform::SceneObject> damagedNotice;
    // Shown when a scene file is refused and the player is brought back here; may be empty.
    platform::Ref<platform::SceneObject> sceneRefusedNotice;
    // Shown when 继续 meets the save of a finished story; may be empty.
    platform::Ref<platform::SceneObject> finishedNotice;
    // Shown when 继续 meets a save whose room has no scene file; may be empty.
    platform::Ref<platform::SceneObject> roomMissingNotice;
    // The 继续 button: not interactable while there is nothing to continue, and
    // dimmed (a tap says why) when the save cannot be continued; may be empty.
    platform::Ref<platform::Button> continueButton;
    // Asks before a new game replaces the saved one; may be empty (no question).
    platform::Ref<platform::SceneObject> newGameQuestion;
    // The 退出 button: hidden where the game cannot quit (the browser); may be empty.
    platform::Ref<platform::SceneObject> quitButton;

protected:
    void Start() override;

private:
    void StartNewGame(int gameWeek);
    // The notice for why the save cannot be continued, or null when it can (or is
    // missing or damaged, which Load tells).
    platform::SceneObject* BlockedNotice();
    // Shows `notice` alone: the menu's notices share one place.
    void ShowNotice(platform::SceneObject* notice);
    int askedWeek = 0;
};
