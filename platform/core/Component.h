#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/StepRoutine.h"

namespace platform {

class SceneObject;
class Engine;
class EngineCore;
struct TypeInfo;
template <class T>
class TypeBuilder;

// Base of every behaviour attached to a scene object. The engine calls the
// hooks in a fixed order (see each hook); a component never deletes itself or
// others directly: Destroy() takes effect at the end of the frame.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Object() const { return *owner; }
    Engine& GetEngine() const;
    // The ground floor of the engine, for the engine's own layers.
    EngineCore& Core() const;
    const TypeInfo* Type() const { return type; }
    // The registered type name, or "?" for a type that was never registered.
    std::string_view TypeName() const;

    // True between OnEnable and OnDisable: the object is active in the hierarchy.
    bool IsActive() const { return active; }
    bool IsCreated() const { return created; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine's first step now; the frame loop advances the rest.
    // The routine stops when this component becomes inactive or is destroyed.
    RoutineId StartRoutine(StepRoutine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls the method registered under `method` after `seconds` of game time,
    // unless this component becomes inactive first.
    void Invoke(std::string_view method, double seconds);
    void CancelInvoke();

    // Destroys this component at the end of the frame.
    void Destroy();

    // Game seconds until this component changes something by itself (without
    // input, a routine or an invocation); infinity when it only reacts. The main
    // loop sleeps through a still screen until the earliest such moment.
    virtual double SecondsUntilChange() const;

protected:
    // Runs once, when the object is first active in the hierarchy (for a scene load:
    // after every object of the scene is built and its references are resolved).
    virtual void Awake() {}
    // Runs each time the component becomes active (after every Awake of a scene load).
    virtual void OnEnable() {}
    // Runs once, at the start of the first frame after activation, before any Update.
    virtual void Start() {}
    // Runs every frame while active, in load order and tree order.
    virtual void Update() {}
    // Runs at once when the object or a parent becomes inactive, or before OnDestroy.
    // The component's routines and pending invocations are stopped right after.
    virtual void OnDisable() {}
    // Runs at the end of the frame in which Destroy was asked, after OnDisable.
    virtual void OnDestroy() {}

private:
    friend class EngineCore;
    friend class Scheduler;
    friend class SceneObject;
    friend class SceneLoader;
    SceneObject* owner = nullptr;  // the object that owns this component
    const TypeInfo* type = nullptr;
    bool created = false;
    bool active = false;
    bool started = false;
    bool startQueued = false;
    bool destroyRequested = false;
    bool destroyed = false;
};

}  // namespace platform

#include "platform/core/SceneObject.h"

namespace platform {
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
}  // namespace platform
