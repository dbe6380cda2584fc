#pragma once

#include "platform/core/Vector.h"

namespace platform {

// The fixed main camera: world coordinates are reference pixels, y down.
class Camera {
public:
    static Vector2 ScreenToWorld(Vector2 screen);
    static Vector2 WorldToScreen(Vector2 world);
};

}  // namespace platform
