/*
 * Fills in SDL events by hand and pushes them on SDL's queue, where a later SDL_PollEvent finds
 * them in the order they were pushed. The virtual controller goes another way: it is attached to
 * SDL's joystick list, and SDL itself makes the events from the button and axis values set on it.
 * Callers keep its instance id, which is turned back into a device index or an open joystick on
 * use.
 */
#include "platform/sdl/SdlEventInjection.h"

#include <SDL.h>

namespace platform::sdl_injection {

void PushMouseButton(Press press, int x, int y, bool fromTouch) {
    SDL_Event event{};
    event.type = press == Press::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    // SDL_TOUCH_MOUSEID marks a mouse event as made from a touch, and SdlEventPump drops button
    // and motion events that carry it.
    event.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = press == Press::Down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushMouseMotion(int x, int y, bool fromTouch) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void PushFinger(FingerAction action, std::int64_t finger, float x, float y, bool fromMouse) {
    SDL_Event event{};
    event.type = action == FingerAction::Down ? SDL_FINGERDOWN
                 : action == FingerAction::Up ? SDL_FINGERUP
                                              : SDL_FINGERMOTION;
    // The 1 only has to differ from SDL_MOUSE_TOUCHID, the id that makes the pump turn a finger
    // away.
    event.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
}

void PushBackKey(BackKey key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key == BackKey::Escape ? SDLK_ESCAPE : SDLK_AC_BACK;
    SDL_PushEvent(&event);
}

void PushWillEnterBackground() {
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&event);
}

void PushWindowSizeChanged() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&event);
}

void PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void PushKey(const char* sdlName, Press press, bool shift, bool repeat) {
    SDL_Event event{};
    event.type = press == Press::Down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = press == Press::Down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    // An unknown name gives SDLK_UNKNOWN, which the pump passes over without a word, so a misspelt
    // name looks like a key that did nothing.
    event.key.keysym.sym = SDL_GetKeyFromName(sdlName);
    event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&event);
}

namespace {

// Device indices shift as joysticks come and go while instance ids stay, so the index is looked up
// anew; -1 when the joystick is gone.
int DeviceIndexOf(int instance) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
    return -1;
}

}  // namespace

int AttachVirtualController() {
    // SDL drops a controller's events while no window of the app has the
    // keyboard's focus, and a test's hidden window never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Which of them it has: SDL maps only those to the controller's buttons and axes.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
}

void DetachVirtualController(int instance) {
    if (int index = DeviceIndexOf(instance); index >= 0) SDL_JoystickDetachVirtual(index);
}

void SetVirtualButton(int instance, const char* button, bool down) {
    // Finds only joysticks that are open, so the pump has to have opened the controller first;
    // before that the call changes nothing.
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance))
        SDL_JoystickSetVirtualButton(joystick, SDL_GameControllerGetButtonFromString(button),
                                     down ? 1 : 0);
}

void SetVirtualAxis(int instance, const char* axis, float value) {
    // The cast cuts toward zero: 0.5 becomes 16383, which the pump reads as 0.49998, just short of
    // StickPushed.
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance))
        SDL_JoystickSetVirtualAxis(joystick, SDL_GameControllerGetAxisFromString(axis),
                                   static_cast<Sint16>(value * 32767));
}

}  // namespace platform::sdl_injection
