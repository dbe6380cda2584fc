#include "platform/core/Component.h"

#include <limits>

#include "platform/engine/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

Engine& Component::GetEngine() const {
    return owner->OwnerScene().GetEngine();
}

std::string_view Component::TypeName() const {
    return type ? std::string_view(type->name) : "?";
}

RoutineId Component::StartRoutine(StepRoutine routine) {
    return GetEngine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetEngine().StopRoutine(*this, id);
}

void Component::StopAllRoutines() {
    GetEngine().StopRoutines(*this);
}

void Component::Invoke(std::string_view method, double seconds) {
    GetEngine().Invoke(*this, std::string(method), seconds);
}

void Component::CancelInvoke() {
    GetEngine().CancelInvokes(*this);
}

void Component::Destroy() {
    if (destroyRequested) return;
    destroyRequested = true;
    GetEngine().RequestDestroy(*this);
}

double Component::SecondsUntilChange() const {
    return std::numeric_limits<double>::infinity();
}

}  // namespace platform
