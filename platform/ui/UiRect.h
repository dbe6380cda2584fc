#pragma once

#include "platform/core/Component.h"
#include "platform/world/DrawList.h"

namespace platform {

// The rectangle of a UI element: centred on its object's position, in
// reference-screen pixels. Elements without one are not hit by the pointer.
class UiRect : public Component {
public:
    static void Describe(TypeBuilder<UiRect>& t);
    Rect ScreenRect() const;

    Vector2 size{100, 100};
    bool raycastTarget = true;  // false: the pointer passes through
};

}  // namespace platform
