#include "platform/world/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/core/Input.h"

namespace platform {

Vector2 Camera::ScreenToWorld(Vector2 screen) {
    return Engine::Current().GetInput().ScreenToReference(screen);
}

Vector2 Camera::WorldToScreen(Vector2 world) {
    return Engine::Current().GetInput().ReferenceToScreen(world);
}

}  // namespace platform
