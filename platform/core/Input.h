#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Controls.h"
#include "platform/core/Vector.h"

namespace platform {

inline constexpr float ReferenceWidth = 1920;
inline constexpr float ReferenceHeight = 1080;
// The frame above is the safe area: what must be tapped or read stays in it.
// Around it a scene may draw a bleed, centred on the frame, that wider or
// taller windows show (21:9 and 4:3 at most).
inline constexpr float BleedWidth = 2520;
inline constexpr float BleedHeight = 1440;

// A pointer event in window pixels. The backend queues them before each frame.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Move;
    Vector2 position;        // window pixels
    bool touch = false;      // a finger: no hover
    bool fromFocus = false;  // pressed by the focus ring for a key or a controller, not by a hand
};

// The one primary pointer (mouse button 1 or the first touch) as the game sees it.
class Input {
public:
    // Backend side: the window's size in pixels (for the letterbox) and the events of a frame.
    void SetWindowSize(int width, int height);
    // Output pixels per device-independent point (a CSS pixel in the browser,
    // about 1/96 inch on a desktop). The UI grows on screens where points are few.
    void SetPixelDensity(float pixelsPerPoint);
    // Window pixels the UI keeps clear of at each edge (a notch, rounded corners).
    void SetSafeInsets(float left, float top, float right, float bottom);
    void QueueEvent(const PointerEvent& event) { queued.push_back(event); }
    void QueueControl(const ControlEvent& event) { queuedControls.push_back(event); }
    // A mouse or a finger (not the focus ring) has events waiting for the next frame.
    bool HandEventQueued() const;

    // Game side, valid during a frame.
    bool PointerWentDown() const { return wentDown; }
    bool PointerWentUp() const { return wentUp; }
    bool PointerHeld() const { return held; }
    bool PointerIsTouch() const { return touch; }
    // Keys and controller buttons by what they do (several may hold one control:
    // the arrow and the D-pad). Valid during a frame, from its input step on.
    bool ControlWentDown(Control control) const { return controlDown[Index(control)]; }
    bool ControlWentUp(Control control) const { return controlUp[Index(control)]; }
    bool ControlHeld(Control control) const;
    // Pointer position in window pixels.
    Vector2 PointerScreenPosition() const { return position; }
    // The game asks for the hand-shaped pointer (over something a tap can reach);
    // the backend shows it where there is a mouse.
    void SetHandPointer(bool on) { handPointer = on; }
    bool HandPointer() const { return handPointer; }

    // The letterbox transform between window pixels and the 1920x1080 reference screen.
    Vector2 ScreenToReference(Vector2 screen) const;
    Vector2 ReferenceToScreen(Vector2 reference) const;
    float Scale() const { return scale; }
    Vector2 Offset() const { return offset; }
    int WindowWidth() const { return windowWidth; }
    int WindowHeight() const { return windowHeight; }
    float PixelDensity() const { return density; }
    // The whole window in reference coordinates: the frame and the margins
    // around it that this aspect shows.
    Rect VisibleRect() const;
    // The visible rectangle less the safe insets: where the UI anchors.
    Rect UiRect() const;
    // How much larger than drawn in the frame a UI part is shown so that its
    // smallest target, that many reference pixels across, keeps a thumb's size
    // (50 points) on a small screen: 1 on a 1920x1080 desktop window, about
    // 1.8 for a 72-pixel button on a phone held sideways; never below 1.
    float UiScale(float smallestTarget) const;
    // Held upright: taller than wide.
    bool IsPortrait() const { return windowHeight > windowWidth; }

    // Engine side: moves the queued events into this frame's state. While the
    // window is portrait they are dropped: the game takes no taps then.
    std::vector<PointerEvent> BeginFrame();
    // Engine side, first in the input step: moves the queued key and button
    // events into this frame's state (dropped while portrait, like taps).
    void BeginControls();

private:
    static constexpr std::size_t ControlCount = static_cast<std::size_t>(Control::Label) + 1;
    static std::size_t Index(Control control) { return static_cast<std::size_t>(control); }

    std::vector<ControlEvent> queuedControls;
    // Which key, button or axis ("key Right", "pad leftx") holds which control.
    std::vector<std::pair<std::string, Control>> holders;
    std::array<bool, ControlCount> controlDown{};
    std::array<bool, ControlCount> controlUp{};
    std::vector<PointerEvent> queued;
    bool wentDown = false;
    bool wentUp = false;
    bool held = false;
    bool touch = false;
    bool handPointer = false;
    Vector2 position{-1, -1};
    int windowWidth = 1920;
    int windowHeight = 1080;
    float scale = 1;
    Vector2 offset;
    float density = 1;
    float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

}  // namespace platform
