#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace Corvane::Latchwork {

// Lights a lock button or a tile for a moment when it is tapped: `light`
// (hidden when created) shows for `seconds`.
class PressLight : public platform::Component, public platform::ColliderPointerHandler {
public:
    static void Describe(platform::TypeBuilder<PressLight>& t);

    void OnColliderPointerDown() override;
    void Dim();

    platform::Ref<platform::SceneObject> light;
    float seconds = 0.18f;

protected:
    void Awake() override { Dim(); }
};

}  // namespace Corvane::Latchwork
