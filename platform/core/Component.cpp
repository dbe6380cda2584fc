/*
 * Passes a component's requests on to the EngineCore, which it reaches through its owner and the
 * owner's scene. The owner is still null in a constructor, so nothing here that needs the engine
 * may be called from there.
 */
#include "platform/core/Component.h"

#include <limits>

#include "platform/core/EngineCore.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace platform {

Engine& Component::GetEngine() const {
    return owner->OwnerScene().GetEngine();
}

EngineCore& Component::Core() const {
    return owner->OwnerScene().Core();
}

std::string_view Component::TypeName() const {
    return type ? std::string_view(type->name) : "?";
}

RoutineId Component::StartRoutine(StepRoutine routine) {
    return Core().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Core().StopRoutine(*this, id);
}

void Component::StopAllRoutines() {
    Core().StopRoutines(*this);
}

void Component::Invoke(std::string_view method, double seconds) {
    Core().Invoke(*this, std::string(method), seconds);
}

void Component::CancelInvoke() {
    Core().CancelInvokes(*this);
}

void Component::Destroy() {
    // Repeated calls stop here, so the core is asked once even if several scripts destroy the same
    // component.
    if (destroyRequested) return;
    destroyRequested = true;
    Core().RequestDestroy(*this);
}

double Component::SecondsUntilChange() const {
    return std::numeric_limits<double>::infinity();
}

}  // namespace platform
