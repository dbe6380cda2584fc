#pragma once

#include "game/flow/Menu.h"
#include "platform/core/AppEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// What the application's own events mean to the game. Before the app quits
// or goes to a phone's background (where it may be killed unseen), the room
// the player is in is recorded and saved, as leaving it would. The back key
// leaves a story scene for the menu, and quits only from the menu.
class AppLifecycle : public platform::Component, public platform::AppEventHandler {
public:
    static void Describe(platform::TypeBuilder<AppLifecycle>& t);

    void OnAppEvent(platform::AppEvent event) override;

    // The back-to-menu operations; without it the back key only quits from the menu.
    platform::Ref<Menu> menu;

private:
    void SaveTheRoom();
};
