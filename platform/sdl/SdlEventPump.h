#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/AppEvents.h"

#include "platform/core/Input.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace platform {

// Turns SDL's events into the game's one pointer: mouse button 1 and motion,
// or the first finger down (its motion and lift); other fingers are ignored,
// and so are the mouse events SDL makes up from touches. Positions are in the
// renderer's output pixels, like Input's window size.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlRenderDevice& device) : screen(&device) {}

    struct Frame {
        std::vector<PointerEvent> pointer;
        bool quit = false;     // the window closed
        bool back = false;     // the back key (Esc on a desktop)
        bool resized = false;  // the output size changed: tell Input
    };
    // Called at once, inside Poll, when a phone is about to put the app away
    // or end it: the next poll may not return before the app is frozen or killed.
    void SetUrgentHandler(std::function<void(AppEvent)> handler) { urgent = std::move(handler); }
    // Takes every waiting event.
    Frame Poll();
    // One SDL event into `frame` (Poll's step; tests feed events here directly).
    void Handle(const SDL_Event& event, Frame& frame);

private:
    SdlRenderDevice* screen;
    std::function<void(AppEvent)> urgent;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};

}  // namespace platform
