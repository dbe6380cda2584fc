#pragma once

namespace platform {

// Implemented by components on UI elements. The UI system sends each event to
// the nearest object, from the element under the pointer up to the canvas, that
// has a component implementing this. Runs in the input step of the frame.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    // Pointer pressed and released over the same element.
    virtual void OnPointerClick() {}
    // Mouse hover only: never sent for touch.
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
};

// Implemented by components whose object has a BoxCollider2D: the pointer went
// down over that enabled collider and not over UI. Every object under the
// pointer is told, the top-most first (stacked puzzle pieces all get the tap).
// Runs in the input step of the frame.
class ColliderPointerHandler {
public:
    virtual ~ColliderPointerHandler() = default;
    virtual void OnColliderPointerDown() = 0;
};

}  // namespace platform
