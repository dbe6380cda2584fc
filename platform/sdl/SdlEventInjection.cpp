#include "platform/sdl/SdlEventInjection.h"

#include <SDL.h>

namespace platform::sdl_injection {

void PushMouseButton(Press press, int x, int y, bool fromTouch) {
    SDL_Event event{};
    event.type = press == Press::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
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

}  // namespace platform::sdl_injection
