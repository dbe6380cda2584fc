#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/StepRoutine.h"

namespace platform {

class Component;
class Engine;
struct TypeInfo;

// The ground floor of the engine: the loaded scenes, the lifecycle of their
// objects and components, the scheduler and the input. The layers above reach
// their services (assets, audio, the type registry, ...) through Service<T>();
// the Engine, on top, provides them and loads scenes from files.
class EngineCore {
public:
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;

    static EngineCore& Current();
    static bool HasCurrent();

    // The whole engine, for game code; the layers below it never need it.
    Engine& GetEngine() const { return *engine; }
    Input& GetInput() { return input; }
    const Input& GetInput() const { return input; }

    // A service of the layers above, by type. Asking for one the engine does
    // not provide is a programmer error.
    template <class T>
    T& Service() const {
        return *static_cast<T*>(FindService(std::type_index(typeid(T))));
    }
    // The registered type of a component class, or nothing.
    virtual const TypeInfo* TypeOf(std::type_index type) const = 0;
    // There is a scene file of this name.
    virtual bool SceneExists(std::string_view name) = 0;

    // --- Scenes -----------------------------------------------------------
    // An empty scene built by code, live at once.
    Scene& CreateScene(std::string name);
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    Scene* SceneAt(int index) const;
    Scene* GetScene(std::string_view name) const;
    Scene* ActiveScene() const;
    bool SetActiveScene(Scene* scene);

    // Every component of class T (derived included) on objects active in the
    // hierarchy, across all loaded scenes, in load order and tree order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        ForEachActiveComponent([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) found.push_back(t);
        });
        return found;
    }
    void ForEachActiveComponent(const std::function<void(Component&)>& visit) const;

    // --- Clock and routines ------------------------------------------------
    double DeltaTime() const { return scheduler.DeltaTime(); }
    double Time() const { return scheduler.Time(); }
    std::uint64_t FrameIndex() const { return scheduler.FrameIndex(); }
    RoutineId StartRoutine(Component& owner, StepRoutine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(Component& owner);
    void Invoke(Component& owner, std::string method, double seconds);
    void CancelInvokes(Component& owner);
    bool InRoutineStep() const { return scheduler.InRoutineStep(); }
    // What a replay waits out before it calls the game idle: routines not yet
    // ended (their owners, once each, in start order), scene loads or unloads
    // waiting for the routine step, components waiting for their Start.
    std::vector<const Component*> RoutineOwners() const;
    bool StartsPending() const { return !startQueue.empty(); }

    // --- Lifecycle, used by components and the loader -----------------------
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    // Runs creation and activation for the subtree (after SetActive(true) or a load).
    void Activate(SceneObject& object);
    // Runs OnDisable for every active component of the subtree.
    void Deactivate(SceneObject& object);
    void ComponentAttached(Component& component);

protected:
    explicit EngineCore(Engine& whole);
    virtual ~EngineCore();

    template <class T>
    void Provide(T& service) {
        serviceByType[std::type_index(typeid(T))] = &service;
    }
    // Makes a built scene live: creation for the whole scene first, then
    // activation, so that a creation step may hide any object before it is enabled.
    Scene& AddScene(std::unique_ptr<Scene> scene);
    void UnloadNow(Scene& scene);
    // Unloads every scene, newest first, with the usual hooks, and ends the routines.
    void UnloadAll();

    // The frame's steps, in the order the frame runs them.
    void RunStarts();
    void RunUpdates();
    void RunDestructions();
    // Game seconds until starts, destructions, routines, invocations or a
    // component's own change (SecondsUntilChange) are due; infinity when none is.
    double SecondsUntilDue() const;

    Scheduler scheduler;
    Input input;

private:
    void* FindService(std::type_index type) const;
    void Create(SceneObject& object);
    void Enable(SceneObject& object);
    void DisableComponent(Component& component);
    void DestroyComponentNow(Component& component);
    void DestroyObjectNow(SceneObject& object);

    Engine* engine;
    std::map<std::type_index, void*> serviceByType;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;  // one of `scenes`
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<SceneObject>> objectsToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;
};

}  // namespace platform
