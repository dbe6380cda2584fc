#include "platform/sdl/SdlEventPump.h"

namespace platform {

SdlEventPump::Frame SdlEventPump::Poll() {
    Frame frame;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, frame);
    return frame;
}

void SdlEventPump::Handle(const SDL_Event& event, Frame& frame) {
    using Kind = PointerEvent::Kind;
    auto mouse = [&](Kind kind, int x, int y) {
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
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_AC_BACK || event.key.keysym.sym == SDLK_ESCAPE))
                frame.back = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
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
