/*
 * Both conversions go through the current engine's Input, so an engine must be current when they
 * are called.
 */
#include "platform/world/Camera.h"

#include "platform/core/EngineCore.h"
#include "platform/core/Input.h"

namespace platform {

Vector2 Camera::ScreenToWorld(Vector2 screen) {
    return EngineCore::Current().GetInput().ScreenToReference(screen);
}

Vector2 Camera::WorldToScreen(Vector2 world) {
    return EngineCore::Current().GetInput().ReferenceToScreen(world);
}

}  // namespace platform
