/*
 * Answers a replay's questions about the running engine: where to tap an object, which pad control
 * leads to it, what lies under a point, and whether the game has settled. Find turns a
 * "scene/path" string into an active object for TapPoint and NextPadPress; PathAt goes the other
 * way, from a point to such a string. Calls that can fail return false or null and explain
 * themselves in problem. Nothing is cached here, so an answer describes the engine at the moment
 * of the call and may be stale after the next frame.
 */
#include "app/ReplayWorld.h"

#include <algorithm>

#include "game/flow/TransitionManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/FocusSystem.h"
#include "platform/ui/FocusTarget.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/BoxCollider2D.h"

namespace {

platform::Vector2 Centre(const platform::Rect& rect) {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Joins scene name and object path in the form Find splits at its first slash, so a scene name
// containing a slash would not survive the round trip.
std::string PathOf(const platform::SceneObject& object) {
    return object.OwnerScene().Name() + "/" + object.Path();
}

}  // namespace

double EngineReplayWorld::Time() const {
    return engine->Time();
}

bool EngineReplayWorld::SceneExists(std::string_view scene) const {
    return engine->SceneExists(scene);
}

const platform::SceneObject* EngineReplayWorld::Find(std::string_view path,
                                                     std::string& problem) const {
    // Only the first slash separates: "Hall/Desk/Drawer" gives scene "Hall" and object path
    // "Desk/Drawer". Without a slash, find returns npos and npos + 1 wraps to 0, so the whole
    // string serves as both scene name and object path.
    const std::size_t slash = path.find('/');
    const std::string_view sceneName = path.substr(0, slash);
    const std::string_view objectPath = path.substr(slash + 1);
    const platform::Scene* scene = engine->GetScene(sceneName);
    if (!scene) {
        std::string loaded;
        for (int i = 0; i < engine->SceneCount(); ++i)
            loaded += (i ? ", " : "") + engine->SceneAt(i)->Name();
        problem = "the scene \"" + std::string(sceneName) +
                  "\" is not loaded (loaded: " + (loaded.empty() ? "none" : loaded) + ")";
        return nullptr;
    }
    const platform::SceneObject* object = scene->Find(objectPath);
    if (!object) {
        problem = "no object \"" + std::string(objectPath) + "\" in the scene";
        return nullptr;
    }
    // An inactive object gets its own message, which tells a mistyped path from an object that is
    // merely switched off at this moment.
    if (!object->ActiveInHierarchy()) {
        problem = "the object is inactive";
        return nullptr;
    }
    return object;
}

// The point is written before the visibility and cover checks, so callers may use it only when the
// result is true.
bool EngineReplayWorld::TapPoint(std::string_view path, platform::Vector2& point,
                                 std::string& problem) const {
    const platform::SceneObject* object = Find(path, problem);
    if (!object) return false;
    // The UiRect decides when an object has both: one that lets the pointer through fails here,
    // with no fallback to the collider.
    if (const auto* rect = object->GetComponent<platform::UiRect>()) {
        if (!rect->raycastTarget) {
            problem = "its UiRect lets the pointer through (raycastTarget is false)";
            return false;
        }
        point = Centre(rect->ScreenRect());
    } else if (const auto* collider = object->GetComponent<platform::BoxCollider2D>()) {
        if (!collider->enabled) {
            problem = "its BoxCollider2D is disabled";
            return false;
        }
        // The camera is fixed: world coordinates are reference-screen pixels.
        point = Centre(collider->WorldRect());
    } else {
        problem = "it has neither a UiRect nor a BoxCollider2D";
        return false;
    }
    // The window shows the frame and, at other aspects, a margin around it.
    if (!engine->GetInput().VisibleRect().Contains(point)) {
        problem = "its centre is off the screen";
        return false;
    }
    // The press must reach the object, as the engine picks its target: the
    // top UI element first (the object or one of its children), else the top
    // collider. A covered object fails here instead of losing the tap.
    const platform::SceneObject* hit = engine->Ui().ElementAt(point);
    bool reached = false;
    if (hit) {
        // Climbing from the hit element to its ancestors lets a button count as reached when its
        // label is on top.
        for (const platform::SceneObject* o = hit; o && !reached; o = o->Parent())
            reached = o == object;
    } else if (const auto* collider = platform::Physics2D::OverlapPoint(point)) {
        // A collider must belong to the object itself, as parents are not climbed here. Storing it
        // in hit also lets the message below name what covers the point.
        hit = &collider->Object();
        reached = hit == object;
    }
    if (!reached) {
        problem =
            hit ? "its centre is covered by " + PathOf(*hit) : "nothing takes the pointer there";
        return false;
    }
    return true;
}

bool EngineReplayWorld::NextPadPress(std::string_view path, platform::Control& press,
                                     std::string& problem) const {
    const platform::SceneObject* object = Find(path, problem);
    if (!object) return false;
    // This is one step, not a whole route: a distant target needs another call after the focus has
    // moved. On failure press is left as None.
    press = engine->Focus().NextPressToward(*object);
    if (press != platform::Control::None) return true;
    problem = "the focus cannot reach it (not a target now, or no presses lead there)";
    return false;
}

bool EngineReplayWorld::PathAt(platform::Vector2 point, std::string& path,
                               std::string& problem) const {
    // If no ancestor takes the pointer, hit stays the topmost element, which still keeps the
    // colliders below from being considered.
    const platform::SceneObject* hit = engine->Ui().ElementAt(point);
    // A button's label is hit, the button takes the tap.
    for (const platform::SceneObject* o = hit; o; o = o->Parent()) {
        const bool takes =
            o->GetComponent<platform::FocusTarget>() ||
            std::any_of(o->Components().begin(), o->Components().end(), [](const auto& c) {
                return dynamic_cast<const platform::UiPointerHandler*>(c.get()) != nullptr;
            });
        if (takes) {
            hit = o;
            break;
        }
    }
    if (!hit)
        if (const auto* collider = platform::Physics2D::OverlapPoint(point))
            hit = &collider->Object();
    if (!hit) {
        problem = "nothing takes the pointer there";
        return false;
    }
    path = PathOf(*hit);
    return true;
}

std::string EngineReplayWorld::ActiveScene() const {
    const platform::Scene* scene = engine->ActiveScene();
    return scene ? scene->Name() : std::string();
}

bool EngineReplayWorld::TransitionRunning() const {
    const TransitionManager* transitions = TransitionManager::Instance();
    // Before a TransitionManager exists, this counts as no transition. A fade alone is enough to
    // count as one.
    return transitions && (transitions->IsTransitionRunning() || transitions->IsFade());
}

// An empty result means idle. Several reasons are joined, as in "a transition is running; a scene
// load or unload is pending".
std::string EngineReplayWorld::Busy() const {
    std::string busy;
    auto add = [&](const std::string& what) { busy += (busy.empty() ? "" : "; ") + what; };
    if (engine->FrameIndex() == 0) add("no frame has run yet");
    if (TransitionRunning()) add("a transition is running");
    if (engine->SceneOperationsPending()) add("a scene load or unload is pending");
    if (engine->StartsPending()) add("components wait for their Start");
    for (const platform::Component* owner : engine->RoutineOwners())
        add("a routine of " + std::string(owner->TypeName()) + " on " + PathOf(owner->Object()));
    return busy;
}
