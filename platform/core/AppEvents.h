#pragma once

namespace platform {

// What the application tells the game about itself, between frames.
enum class AppEvent {
    Quitting,            // the window is closing or the system ends the app
    EnteringBackground,  // a phone puts the app away; it may be killed without a further word
    Back,                // the back key (Esc on a desktop)
};

// Implemented by a component that wants to hear the application's events;
// Engine::SendAppEvent reaches every active one at once.
class AppEventHandler {
public:
    virtual void OnAppEvent(AppEvent event) = 0;

protected:
    ~AppEventHandler() = default;
};

}  // namespace platform
