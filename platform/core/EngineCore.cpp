/*
 * Takes components through their life, from Awake, OnEnable and Start to Update, OnDisable and
 * OnDestroy, and owns the scenes they live in. A scene or subtree going live runs Create over the
 * whole tree and then Enable, which queues each component's Start for RunStarts; RunUpdates
 * reaches a component only after that. RequestDestroy merely queues, and RunDestructions runs the
 * hooks and then frees. The queues hold Refs, checked again when their turn comes, because a hook
 * may remove what is still waiting. Lifecycle loops go by index and flags are set before hooks,
 * since a hook may add objects or call back in here.
 */
#include "platform/core/EngineCore.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/core/Check.h"
#include "platform/core/Component.h"

namespace platform {
namespace {

EngineCore* current = nullptr;

// Parents come before their children, and the same `visit` is passed down by reference, so state
// it keeps is shared by the whole walk.
template <class F>
void ForEachPreOrder(SceneObject& object, F&& visit) {
    visit(object);
    // Index loop: a visit may add children.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachPreOrder(*object.Child(i), visit);
}

}  // namespace

EngineCore::EngineCore(Engine& whole) : engine(&whole) {
    assert(!current && "one engine at a time");
    current = this;
}

EngineCore::~EngineCore() {
    current = nullptr;
}

EngineCore& EngineCore::Current() {
    assert(current && "no engine");
    return *current;
}

bool EngineCore::HasCurrent() {
    return current != nullptr;
}

void* EngineCore::FindService(std::type_index type) const {
    // The key is the exact type given to Provide, which is what makes the cast back from void* in
    // Service<T> valid. Asking by a base class of a provided service finds nothing.
    auto it = serviceByType.find(type);
    if (it == serviceByType.end())
        ProgrammerError(std::string("the engine provides no service ") + type.name());
    return it->second;
}

// --- Scenes ------------------------------------------------------------------

Scene& EngineCore::AddScene(std::unique_ptr<Scene> scene) {
    // Taken before the move, which leaves `scene` null.
    Scene& ref = *scene;
    scenes.push_back(std::move(scene));
    // Set before the hooks below run, so an Awake in the first scene already finds an active
    // scene.
    if (!activeScene) activeScene = &ref;
    ref.live = true;
    for (std::size_t i = 0; i < ref.roots.size(); ++i) Create(*ref.roots[i]);
    for (std::size_t i = 0; i < ref.roots.size(); ++i) Enable(*ref.roots[i]);
    return ref;
}

Scene& EngineCore::CreateScene(std::string name) {
    scenes.push_back(std::make_unique<Scene>(std::move(name), *this));
    Scene& ref = *scenes.back();
    ref.live = true;
    if (!activeScene) activeScene = &ref;
    return ref;
}

Scene* EngineCore::SceneAt(int index) const {
    return index >= 0 && index < SceneCount() ? scenes[index].get() : nullptr;
}

Scene* EngineCore::GetScene(std::string_view name) const {
    // A scene being unloaded is passed over, so its own last hooks can't find it by name. Of two
    // scenes with one name, the earlier loaded is returned.
    for (const auto& s : scenes)
        if (s->Name() == name && !s->unloading) return s.get();
    return nullptr;
}

Scene* EngineCore::ActiveScene() const {
    return activeScene;
}

bool EngineCore::SetActiveScene(Scene* scene) {
    // Null, or a scene that is not loaded, gives false and leaves the active scene as it was.
    for (const auto& s : scenes)
        if (s.get() == scene) {
            activeScene = scene;
            return true;
        }
    return false;
}

void EngineCore::UnloadNow(Scene& scene) {
    // Set first: from here on GetScene and ForEachActiveComponent skip the scene while its hooks
    // run.
    scene.unloading = true;
    // Every active root is disabled before any OnDestroy runs. DestroyObjectNow may deactivate
    // again, but DisableComponent ignores components already inactive.
    for (std::size_t i = 0; i < scene.roots.size(); ++i)
        if (scene.roots[i]->ActiveInHierarchy()) Deactivate(*scene.roots[i]);
    for (std::size_t i = 0; i < scene.roots.size(); ++i) DestroyObjectNow(*scene.roots[i]);
    // Objects are freed only after all the hooks, so an OnDestroy in one root can still reach
    // another root.
    scene.roots.clear();
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    // Cleared before the erase so that it doesn't dangle, then given to the oldest scene left.
    // With A, B and C loaded and B active, unloading B makes A active, while unloading C leaves B.
    if (activeScene == &scene) activeScene = nullptr;
    if (it != scenes.end()) scenes.erase(it);
    if (!activeScene && !scenes.empty()) activeScene = scenes.front().get();
}

void EngineCore::UnloadAll() {
    while (!scenes.empty()) UnloadNow(*scenes.back());
    // Comes last, so that whatever the unload hooks started is dropped too.
    scheduler.Clear();
}

// The range loops need `visit` to leave scenes and roots alone: adding one could move the vector
// being walked. Components that are created but not active are visited too, so callers that care
// test `active` themselves.
void EngineCore::ForEachActiveComponent(const std::function<void(Component&)>& visit) const {
    for (const auto& scene : scenes) {
        if (scene->unloading) continue;
        for (const auto& root : scene->roots) {
            // A lambda can't name itself, so it receives itself as `self` to recurse.
            auto walk = [&](auto& self, SceneObject& object) -> void {
                // Testing the object's own flag is enough, since the walk comes down from the root
                // and stops at the first inactive object.
                if (!object.ActiveSelf()) return;
                for (const auto& c : object.Components())
                    if (c->created) visit(*c);
                for (const auto& child : object.Children()) self(self, *child);
            };
            walk(walk, *root);
        }
    }
}

// --- Lifecycle ---------------------------------------------------------------

void EngineCore::Create(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.created || c.destroyed) continue;
        // Set before the hook, so that an Awake which activates this object again doesn't run
        // twice.
        c.created = true;
        c.Awake();
        // Awake may have hidden the object. The components and children left over stay uncreated
        // until a later Activate, which skips those already done.
        if (!object.ActiveInHierarchy()) return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Create(*object.Child(i));
}

void EngineCore::Enable(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (!c.created || c.active || c.destroyed) continue;
        c.active = true;
        // Start runs once in a component's life. Enabled, disabled and enabled again before
        // RunStarts, it still has one queue entry, because disabling leaves `startQueued` set.
        if (!c.started && !c.startQueued) {
            c.startQueued = true;
            startQueue.emplace_back(&c);
        }
        c.OnEnable();
        if (!object.ActiveInHierarchy()) return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Enable(*object.Child(i));
}

void EngineCore::Activate(SceneObject& object) {
    Create(object);
    Enable(object);
}

void EngineCore::DisableComponent(Component& c) {
    if (!c.active) return;
    c.active = false;
    c.OnDisable();
    // Stopped after OnDisable, so routines and invocations begun by that hook end as well.
    StopRoutines(c);
    CancelInvokes(c);
}

void EngineCore::Deactivate(SceneObject& object) {
    ForEachPreOrder(object, [&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) DisableComponent(*o.components[i]);
    });
}

void EngineCore::ComponentAttached(Component& component) {
    SceneObject& object = component.Object();
    // Nothing is lost on an inactive object: `created` stays false, and Create picks the component
    // up when the object is activated.
    if (!object.ActiveInHierarchy()) return;
    component.created = true;
    component.Awake();
    // Awake may have hidden the object, destroyed the component or already had it enabled through
    // Activate, so all three are checked afresh.
    if (object.ActiveInHierarchy() && !component.active && !component.destroyed) {
        component.active = true;
        component.startQueued = true;
        startQueue.emplace_back(&component);
        component.OnEnable();
    }
}

void EngineCore::RequestDestroy(SceneObject& object) {
    // The object stays in its tree and keeps working until RunDestructions.
    objectsToDestroy.emplace_back(&object);
}

void EngineCore::RequestDestroy(Component& component) {
    componentsToDestroy.emplace_back(&component);
}

void EngineCore::DestroyComponentNow(Component& c) {
    if (c.destroyed) return;
    DisableComponent(c);
    c.destroyed = true;
    // A component that never had its Awake gets no OnDestroy either.
    if (c.created) c.OnDestroy();
    // DisableComponent did this only if the component was active, and OnDestroy may have started
    // more since.
    StopRoutines(c);
    CancelInvokes(c);
}

void EngineCore::DestroyObjectNow(SceneObject& object) {
    // The whole subtree is disabled before its first OnDestroy. Nothing is freed here; the caller
    // removes the object from its owner.
    if (object.ActiveInHierarchy()) Deactivate(object);
    ForEachPreOrder(object, [&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components.size(); ++i) DestroyComponentNow(*o.components[i]);
    });
}

void EngineCore::RunDestructions() {
    // A destruction hook may ask for more; keep going until none is left.
    while (!objectsToDestroy.empty() || !componentsToDestroy.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out so that requests made by hooks go into an empty queue, not the one being
        // walked, and wait for the next round.
        components.swap(componentsToDestroy);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            DestroyComponentNow(*c);
            auto& list = c->Object().components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(objectsToDestroy);
        for (auto& ref : objects) {
            SceneObject* o = ref.Get();
            if (!o) continue;
            DestroyObjectNow(*o);
            o = ref.Get();  // a hook may have unloaded its scene
            if (!o) continue;
            // A root has no parent and is owned by its scene. Erasing the owning pointer frees the
            // object with its subtree.
            auto& siblings = o->parent ? o->parent->children : o->scene->roots;
            siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                          [&](const auto& p) { return p.get() == o; }),
                           siblings.end());
        }
    }
}

// --- Routines and invocations -------------------------------------------------

RoutineId EngineCore::StartRoutine(Component& owner, StepRoutine routine) {
    return scheduler.StartRoutine(owner, std::move(routine));
}

void EngineCore::StopRoutine(Component& owner, RoutineId id) {
    scheduler.StopRoutine(owner, id);
}

void EngineCore::StopRoutines(Component& owner) {
    scheduler.StopRoutines(owner);
}

std::vector<const Component*> EngineCore::RoutineOwners() const {
    return scheduler.RoutineOwners();
}

void EngineCore::Invoke(Component& owner, std::string method, double seconds) {
    scheduler.Invoke(owner, std::move(method), seconds);
}

void EngineCore::CancelInvokes(Component& owner) {
    scheduler.CancelInvokes(owner);
}

// --- Frame -------------------------------------------------------------------

void EngineCore::RunStarts() {
    while (!startQueue.empty()) {
        std::vector<Ref<Component>> queue;
        // A Start may enable further components; they land in the fresh queue and get their Start
        // in this same call.
        queue.swap(startQueue);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks: a component found inactive here is skipped, and its next
            // Enable can queue it again.
            c->startQueued = false;
            if (c->started || !c->active || c->destroyed) continue;
            c->started = true;
            c->Start();
        }
    }
}

void EngineCore::RunUpdates() {
    // Collected first, because an Update may change the scenes the walk goes through. Components
    // that become active during the step wait for the next one, and those disabled by an earlier
    // Update are skipped.
    std::vector<Component*> updating;
    updating.reserve(256);
    ForEachActiveComponent([&](Component& c) {
        if (c.active && c.started) updating.push_back(&c);
    });
    // Nothing is freed during this step (destruction waits for the frame's end).
    for (Component* c : updating)
        if (c->active && !c->destroyed) c->Update();
}

double EngineCore::SecondsUntilDue() const {
    // Queued work is due at once, which also saves walking the scenes.
    if (!startQueue.empty() || !objectsToDestroy.empty() || !componentsToDestroy.empty()) return 0;
    double next = scheduler.SecondsUntilDue();
    if (next <= 0) return 0;
    ForEachActiveComponent([&](Component& c) {
        // The nearest time wins: 2 s from the scheduler and 0.5 s from a component give 0.5. A
        // negative answer becomes 0 below.
        if (c.active) next = std::min(next, c.SecondsUntilChange());
    });
    return std::max(next, 0.0);
}

}  // namespace platform
