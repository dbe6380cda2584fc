/*
 * Turns queued pointer and control events into the state of one frame, and maps between window
 * pixels and the reference screen. SetWindowSize derives the scale and offset that the rectangles
 * and conversions share. BeginFrame and BeginControls each swap their queue out, reset the
 * went-down and went-up flags, then apply the events in order. A portrait window drops both queues
 * and releases whatever was held.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace platform {

void Input::SetWindowSize(int width, int height) {
    // At least 1, because the scale made from it is a divisor elsewhere.
    windowWidth = std::max(width, 1);
    windowHeight = std::max(height, 1);
    // The smaller ratio fits the whole frame and the rest becomes margins. A 2400x1080 window has
    // ratios 1.25 and 1, so the scale is 1 and the offset (240, 0); VisibleRect then starts at x
    // -240 and is 2400 wide.
    scale = std::min(windowWidth / ReferenceWidth, windowHeight / ReferenceHeight);
    offset = {(windowWidth - ReferenceWidth * scale) / 2,
              (windowHeight - ReferenceHeight * scale) / 2};
}

void Input::SetPixelDensity(float pixelsPerPoint) {
    density = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

void Input::SetSafeInsets(float left, float top, float right, float bottom) {
    insetLeft = std::max(left, 0.0f);
    insetTop = std::max(top, 0.0f);
    insetRight = std::max(right, 0.0f);
    insetBottom = std::max(bottom, 0.0f);
}

Rect Input::VisibleRect() const {
    // From the margins, so that a window of the frame's aspect gives the frame exactly.
    const Vector2 margin{offset.x / scale, offset.y / scale};
    return {-margin.x, -margin.y, ReferenceWidth + 2 * margin.x, ReferenceHeight + 2 * margin.y};
}

Rect Input::UiRect() const {
    Rect r = VisibleRect();
    // Insets are window pixels, so at scale 0.5 an inset of 60 takes 120 reference pixels.
    r.x += insetLeft / scale;
    r.y += insetTop / scale;
    r.width -= (insetLeft + insetRight) / scale;
    r.height -= (insetTop + insetBottom) / scale;
    return r;
}

float Input::UiScale(float smallestTarget) const {
    constexpr float ThumbPoints = 50;
    constexpr float Largest = 2.5f;
    // The target's size in points. 72 pixels at scale 1 and density 3 are 24 points, giving about
    // 2.08; a target of 40 would need 3.75 and is held to 2.5.
    const float points = std::max(smallestTarget, 1.0f) * scale / density;
    return std::clamp(ThumbPoints / points, 1.0f, Largest);
}

Vector2 Input::ScreenToReference(Vector2 screen) const {
    return {(screen.x - offset.x) / scale, (screen.y - offset.y) / scale};
}

Vector2 Input::ReferenceToScreen(Vector2 reference) const {
    return {reference.x * scale + offset.x, reference.y * scale + offset.y};
}

bool Input::HandEventQueued() const {
    for (const auto& e : queued)
        if (!e.fromFocus) return true;
    return false;
}

bool Input::ControlHeld(Control control) const {
    return std::any_of(holders.begin(), holders.end(),
                       [&](const auto& h) { return h.second == control; });
}

void Input::BeginControls() {
    std::vector<ControlEvent> events;
    events.swap(queuedControls);
    controlDown.fill(false);
    controlUp.fill(false);
    if (IsPortrait()) {
        events.clear();
        // Controls held at this moment are let go without a went-up.
        holders.clear();
    }
    for (const auto& e : events) {
        const std::string source = std::string(DeviceName(e.device)) + " " + e.name;
        // What the key or axis held before is let go: an axis moves from one side to the other.
        auto holder = std::find_if(holders.begin(), holders.end(),
                                   [&](const auto& h) { return h.first == source; });
        if (holder != holders.end()) {
            const Control was = holder->second;
            holders.erase(holder);
            // Asked after the erase: the control goes up only when its last holder lets go.
            // Releasing the arrow while the D-pad still holds Right reports nothing.
            if (!ControlHeld(was)) controlUp[Index(was)] = true;
        }
        const Control now = e.value != 0 ? ControlOf(e.device, e.name, e.value) : Control::None;
        if (now == Control::None) continue;
        // Asked before this source is added, so a second holder doesn't report another press. A
        // stick going from -1 to 1 on "leftx" releases Left and presses Right in one call.
        if (!ControlHeld(now)) controlDown[Index(now)] = true;
        holders.emplace_back(source, now);
    }
}

std::vector<PointerEvent> Input::BeginFrame() {
    std::vector<PointerEvent> events;
    events.swap(queued);
    // A tap that begins and ends between two frames sets both flags and leaves `held` false. The
    // position kept is that of the last event.
    wentDown = false;
    wentUp = false;
    // Held upright the game shows only its request to be turned: no tap counts.
    if (IsPortrait()) {
        events.clear();
        held = false;
    }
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
