#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Input.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace platform {

// Turns SDL's events into the game's one pointer: mouse button 1 and motion,
// or the first finger down (its motion and lift); other fingers are ignored,
// and so are the mouse events SDL makes up from touches. Positions are in the
// renderer's output pixels, like Input's window size.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlRenderDevice& screen) : screen(&screen) {}

    struct Frame {
        std::vector<PointerEvent> pointer;
        bool quit = false;     // window closed, or the Android back key
        bool resized = false;  // the output size changed: tell Input
    };
    // Takes every waiting event.
    Frame Poll();
    // One SDL event into `frame` (Poll's step; tests feed events here directly).
    void Handle(const SDL_Event& event, Frame& frame);

private:
    SdlRenderDevice* screen;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};

}  // namespace platform
