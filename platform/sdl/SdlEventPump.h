#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/AppEvents.h"

#include "platform/core/Controls.h"
#include "platform/core/Input.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace platform {

// Turns SDL's events into the game's one pointer: mouse button 1 and motion,
// or the first finger down (its motion and lift); other fingers are ignored,
// and so are the mouse events SDL makes up from touches. Positions are in the
// renderer's output pixels, like Input's window size. Keys and the buttons and
// left stick of game controllers (opened when they are plugged in, closed when
// they go) become ControlEvents named as replays name them.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlRenderDevice& device);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    struct Frame {
        std::vector<PointerEvent> pointer;
        std::vector<ControlEvent> controls;  // Esc and B among them, also told as `back`
        bool quit = false;                   // the window closed
        bool back = false;                   // the back key (Esc on a desktop, B on a controller)
        bool resized = false;                // the output size changed: tell Input
    };
    // Called at once, inside Poll, when a phone is about to put the app away
    // or end it: the next poll may not return before the app is frozen or killed.
    void SetUrgentHandler(std::function<void(AppEvent)> handler) { urgent = std::move(handler); }
    // Takes every waiting event.
    Frame Poll();
    // One SDL event into `frame` (Poll's step; tests feed events here directly).
    void Handle(const SDL_Event& event, Frame& frame);
    // Controllers open now.
    std::size_t OpenControllers() const { return pads.size(); }

    // The stick counts as pushed past this much of its travel, and as back in
    // the middle below the second (so a stick held near the edge does not flicker).
    static constexpr float StickPushed = 0.5f;
    static constexpr float StickReleased = 0.3f;

private:
    void OpenController(int deviceIndex);
    void Key(const SDL_KeyboardEvent& key, Frame& frame);
    void Stick(const SDL_ControllerAxisEvent& motion, Frame& frame);

    SdlRenderDevice* screen;
    std::function<void(AppEvent)> urgent;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
    bool controllersOn = false;
    std::vector<ControllerHandle> pads;
    int stickX = 0, stickY = 0;   // -1, 0 or 1
    const char* tabName = "Tab";  // as Tab went down (with Shift or not), for its release
};

}  // namespace platform
