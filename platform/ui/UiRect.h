#pragma once

#include "platform/core/Component.h"
#include "platform/world/DrawList.h"

namespace platform {

// The rectangle of a UI element: centred on its object's position, in
// reference-screen pixels. Elements without one are not hit by the pointer.
class UiRect : public Component {
public:
    static void Describe(TypeBuilder<UiRect>& t);
    // Where it is shown and hit, in reference coordinates: placed by the
    // UiAnchor above it, or over the whole window when it covers the frame.
    Rect ScreenRect() const;
    // As drawn in the 1920x1080 frame, before any anchoring.
    Rect FrameRect() const;

    Vector2 size{100, 100};
    bool raycastTarget = true;  // false: the pointer passes through
};

}  // namespace platform
