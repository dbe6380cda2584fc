#pragma once

#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/world/DrawList.h"

namespace platform {

class EngineCore;

// The focus ring of keyboard and controller play. It moves over everything a
// tap could reach on the screen, found by the pointer's own hit-testing: UI
// elements with a pointer handler (or a FocusTarget), and the world's
// colliders that are tagged or have a ColliderPointerHandler, each where a
// press would reach it. Accept presses the pointer there, as a finger would,
// so the game cannot tell the two apart. Hidden until a key or button is
// pressed, and again as soon as a mouse or a finger is used.
class FocusSystem {
public:
    explicit FocusSystem(EngineCore& owner) : engine(&owner) {}

    struct Target {
        SceneObject* object = nullptr;
        Rect rect;      // what the ring outlines
        Vector2 point;  // where a press reaches the object
        // Where the arrows move from and to: the rectangle, or around the point
        // when the object's middle is covered (a box with a panel inside it).
        Rect area;
        bool first = false;
    };

    // Runs in the input step of each frame, after the controls are taken in
    // and before the pointer events are: may queue a press for the focus.
    void Update(double deltaSeconds);
    // What the focus can reach now: world objects in tree order, then UI in drawing order.
    std::vector<Target> Targets() const;
    // The targets' areas, as the arrows move between them.
    static std::vector<Rect> Areas(const std::vector<Target>& targets);
    bool Visible() const { return visible; }
    // The focused object; null while there is nothing to focus.
    SceneObject* Current() const { return current.Get(); }
    // The focus as the next frame's input step will find it (the current
    // object, or where it goes when that one is gone or covered): -1 for none.
    int EffectiveIndex(const std::vector<Target>& targets) const;
    // The next press that brings the focus nearer to `object`: Accept once it
    // is there, Control::None when no moves lead there. A press while the
    // ring is hidden only shows it.
    Control NextPressToward(const SceneObject& object) const;
    // The ring drawn over everything, after the UI.
    void AppendDrawing(DrawList& list) const;
    // Off: the ring is drawn steady (less motion).
    void SetPulsing(bool on) { pulsing = on; }
    bool Pulsing() const { return pulsing; }
    // Game seconds until the ring needs a frame without input (its pulse, a held direction).
    double SecondsUntilChange() const;

    static constexpr double RepeatDelay = 0.4;      // a held direction moves again after this
    static constexpr double RepeatInterval = 0.12;  // and then this often

private:
    void Move(FocusDirection direction, const std::vector<Target>& targets);
    void Press(Vector2 point, bool down);
    // A pointer event of the ring's own, like a finger's.
    void Point(PointerEvent::Kind kind, Vector2 point);
    void FocusOn(const std::vector<Target>& targets, int index);

    EngineCore* engine;
    bool visible = false;
    bool pulsing = true;
    Ref<SceneObject> current;
    Rect lastRect;  // where the focus was, to start near it when its object goes
    bool hadFocus = false;
    // Objects the focus left because something covered them (a talk, a
    // panel), the latest last: it goes back to them when they are reachable again.
    std::vector<Ref<SceneObject>> covered;
    // The held direction and when it moves again.
    Control repeating = Control::None;
    double repeatIn = 0;
    Ref<SceneObject> pointed;  // the pointer was moved to it
    bool pressing = false;     // Accept holds the pointer down at pressedAt
    Vector2 pressedAt;
    bool releaseDue = false;  // a shortcut's press, let go in the next frame
    Vector2 releaseAt;
};

}  // namespace platform
