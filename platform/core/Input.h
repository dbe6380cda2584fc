#pragma once

#include <vector>

#include "platform/core/Vector.h"

namespace platform {

inline constexpr float ReferenceWidth = 1920;
inline constexpr float ReferenceHeight = 1080;

// A pointer event in window pixels. The backend queues them before each frame.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Move;
    Vector2 position;    // window pixels
    bool touch = false;  // a finger: no hover
};

// The one primary pointer (mouse button 1 or the first touch) as the game sees it.
class Input {
public:
    // Backend side: the window's size in pixels (for the letterbox) and the events of a frame.
    void SetWindowSize(int width, int height);
    void QueueEvent(const PointerEvent& event) { queued.push_back(event); }

    // Game side, valid during a frame.
    bool PointerWentDown() const { return wentDown; }
    bool PointerWentUp() const { return wentUp; }
    bool PointerHeld() const { return held; }
    bool PointerIsTouch() const { return touch; }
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

    // Engine side: moves the queued events into this frame's state.
    std::vector<PointerEvent> BeginFrame();

private:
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
};

}  // namespace platform
