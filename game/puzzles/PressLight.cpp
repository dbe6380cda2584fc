/*
 * Shows the light on a tap and schedules Dim by name to hide it again.
 */
#include "game/puzzles/PressLight.h"

#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void PressLight::Describe(platform::TypeBuilder<PressLight>& t) {
    t.Field("light", &PressLight::light);
    t.Field("seconds", &PressLight::seconds);
    t.Method("Dim", &PressLight::Dim);
}

void PressLight::OnColliderPointerDown() {
    if (!light) return;
    light->SetActive(true);
    // Drops the pending Dim so that a new tap gets its full time: with 0.18 seconds, taps at 0 and
    // 0.1 darken the light at 0.28, not at 0.18.
    CancelInvoke();
    Invoke("Dim", seconds);
}

void PressLight::Dim() {
    if (light) light->SetActive(false);
}

}  // namespace Corvane::Latchwork
