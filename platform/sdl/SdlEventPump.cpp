/*
 * Empties SDL's queue into a Frame: Poll feeds one event after another to Handle, which passes
 * keys to Key, the left stick to Stick and new controllers to OpenController. Between polls the
 * pump remembers the finger it follows, the stick's last position, the name Tab went down with and
 * the open controllers. App lifecycle and redraw events do not wait for the Frame: they go
 * straight to the urgent handler and the render device.
 */
#include "platform/sdl/SdlEventPump.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

// `device` is kept by pointer, so it has to outlive the pump.
SdlEventPump::SdlEventPump(SdlRenderDevice& device) : screen(&device) {
    // Without controller support the game still plays by mouse, touch and keys.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Write(std::string("No game controllers: ") + SDL_GetError());
        // controllersOn stays false, so later plug-in events are passed over and the destructor
        // does not quit a subsystem that never started.
        return;
    }
    controllersOn = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

SdlEventPump::~SdlEventPump() {
    // The handles close their controllers through the subsystem, so they go before it quits; left
    // to the member's own destruction they would go after.
    pads.clear();
    if (controllersOn) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index is only a place in the current list; the instance id is what tells whether
    // this controller is already open.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also announces the controllers that were there at the start.
    for (const auto& pad : pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == id) return;
    if (ControllerHandle pad{SDL_GameControllerOpen(deviceIndex)}) {
        const char* name = SDL_GameControllerName(pad.get());
        Log::Write(std::string("Game controller connected: ") + (name ? name : "unnamed"));
        pads.push_back(std::move(pad));
    }
}

void SdlEventPump::Key(const SDL_KeyboardEvent& key, Frame& frame) {
    // A held key's repeats are not new presses: the focus repeats held directions itself.
    if (key.repeat != 0) return;
    const bool down = key.type == SDL_KEYDOWN;
    const char* name = nullptr;
    switch (key.keysym.sym) {
        case SDLK_UP:
            name = "Up";
            break;
        case SDLK_DOWN:
            name = "Down";
            break;
        case SDLK_LEFT:
            name = "Left";
            break;
        case SDLK_RIGHT:
            name = "Right";
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            name = "Return";
            break;
        case SDLK_SPACE:
            name = "Space";
            break;
        case SDLK_ESCAPE:
            name = "Escape";
            break;
        case SDLK_TAB:
            // The name is fixed at the press: with Shift let go before Tab, the release still says
            // "ShiftTab" and matches its press.
            if (down) tabName = (key.keysym.mod & KMOD_SHIFT) ? "ShiftTab" : "Tab";
            name = tabName;
            break;
        case SDLK_h:
            name = "H";
            break;
        case SDLK_l:
            name = "L";
            break;
        case SDLK_AC_BACK:
            if (down) frame.back = true;
            return;
        default:
            return;
    }
    frame.controls.push_back({ControlEvent::Device::Key, name, down ? 1 : 0});
    if (down && key.keysym.sym == SDLK_ESCAPE) frame.back = true;
}

void SdlEventPump::Stick(const SDL_ControllerAxisEvent& motion, Frame& frame) {
    const bool x = motion.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!x && motion.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& state = x ? stickX : stickY;
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
    const float v = std::clamp(static_cast<float>(motion.value) / 32767.0f, -1.0f, 1.0f);
    int now = state;
    // Between the two limits the old state holds: 0.6 gives 1, 0.4 then keeps it, 0.2 gives 0, and
    // 0.4 after that stays 0. A jump from 0.6 to -0.6 goes from 1 to -1 with no 0 between.
    if (std::abs(v) >= StickPushed) now = v < 0 ? -1 : 1;
    if (std::abs(v) < StickReleased) now = 0;
    if (now == state) return;
    state = now;
    frame.controls.push_back({ControlEvent::Device::Pad, x ? "leftx" : "lefty", now});
}

// The Frame starts empty, so its flags do not carry over from the last poll. Order is kept within
// `pointer` and within `controls`, but not between the two.
SdlEventPump::Frame SdlEventPump::Poll() {
    Frame frame;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, frame);
    return frame;
}

void SdlEventPump::Handle(const SDL_Event& event, Frame& frame) {
    using Kind = PointerEvent::Kind;
    auto mouse = [&](Kind kind, int x, int y) {
        // With 2 pixels per window unit, a click at (100, 50) is reported at (200, 100).
        const float k = screen->PixelsPerWindowUnit();
        frame.pointer.push_back(
            {kind, {static_cast<float>(x) * k, static_cast<float>(y) * k}, false});
    };
    auto touch = [&](Kind kind, float x, float y) {
        // SDL gives fingers in 0..1 of the window.
        frame.pointer.push_back({kind,
                                 {x * static_cast<float>(screen->OutputWidth()),
                                  y * static_cast<float>(screen->OutputHeight())},
                                 true});
    };
    switch (event.type) {
        case SDL_QUIT:
            frame.quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event.key, frame);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here but an instance id in the removal event below, so the
            // two cases look the controller up differently.
            if (controllersOn) OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Erasing a handle also closes its controller.
            std::erase_if(pads, [&](const ControllerHandle& pad) {
                const bool gone =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) ==
                    event.cdevice.which;
                if (gone) Log::Write("Game controller disconnected");
                return gone;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (!name) break;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            frame.controls.push_back({ControlEvent::Device::Pad, name, down ? 1 : 0});
            if (down && event.cbutton.button == SDL_CONTROLLER_BUTTON_B) frame.back = true;
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            Stick(event.caxis, frame);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Calling an unset std::function would throw, hence the test.
            if (urgent) urgent(AppEvent::EnteringBackground);
            break;
        case SDL_APP_TERMINATING:
            if (urgent) urgent(AppEvent::Quitting);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) frame.resized = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                screen->Invalidate();
            break;
        case SDL_RENDER_TARGETS_RESET:
            // Only the contents of render targets are gone here; after a device reset, below, the
            // textures themselves have to be made again.
            screen->Invalidate();
            break;
        case SDL_RENDER_DEVICE_RESET:
            screen->TexturesLost();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            mouse(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, event.button.x,
                  event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse(Kind::Move, event.motion.x, event.motion.y);
            break;
        case SDL_FINGERDOWN:
            // One finger at a time: with A down, B's touch is passed over, and after A lifts B
            // still gives nothing until a finger comes down anew.
            if (fingerDown || event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            fingerDown = true;
            finger = event.tfinger.fingerId;
            touch(Kind::Down, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            if (fingerDown && event.tfinger.fingerId == finger)
                touch(Kind::Move, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERUP:
            if (!fingerDown || event.tfinger.fingerId != finger) break;
            fingerDown = false;
            touch(Kind::Up, event.tfinger.x, event.tfinger.y);
            break;
        default:
            break;
    }
}

}  // namespace platform
