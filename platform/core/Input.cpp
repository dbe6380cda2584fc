#include "platform/core/Input.h"

#include <algorithm>

namespace platform {

void Input::SetWindowSize(int width, int height) {
    windowWidth = std::max(width, 1);
    windowHeight = std::max(height, 1);
    scale = std::min(windowWidth / ReferenceWidth, windowHeight / ReferenceHeight);
    offset = {(windowWidth - ReferenceWidth * scale) / 2,
              (windowHeight - ReferenceHeight * scale) / 2};
}

Vector2 Input::ScreenToReference(Vector2 screen) const {
    return {(screen.x - offset.x) / scale, (screen.y - offset.y) / scale};
}

Vector2 Input::ReferenceToScreen(Vector2 reference) const {
    return {reference.x * scale + offset.x, reference.y * scale + offset.y};
}

std::vector<PointerEvent> Input::BeginFrame() {
    std::vector<PointerEvent> events;
    events.swap(queued);
    wentDown = false;
    wentUp = false;
    for (const auto& e : events) {
        position = e.position;
        touch = e.touch;
        if (e.kind == PointerEvent::Kind::Down) {
            wentDown = true;
            held = true;
        } else if (e.kind == PointerEvent::Kind::Up) {
            wentUp = true;
            held = false;
        }
    }
    return events;
}

}  // namespace platform
