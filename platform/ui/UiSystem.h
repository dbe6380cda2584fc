#pragma once

#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextTable.h"
#include "platform/world/DrawList.h"

namespace platform {

class EngineCore;

// Which UI element is under the pointer, and the click, enter and exit events.
class UiSystem {
public:
    explicit UiSystem(EngineCore& owner) : engine(&owner) {}

    // Runs in the input step of each frame with that frame's pointer events.
    void ProcessInput(const std::vector<PointerEvent>& events);
    // Runs in the input step after ProcessInput: a press that no UI element
    // takes goes to every collider under the pointer, the top-most first, so
    // stacked puzzle pieces each get the tap.
    void DispatchColliderPointer(const Input& input);
    // The pointer is over a UI element that takes it (a raycast target not
    // under a group whose blocksRaycasts is off).
    bool IsPointerOverUi() const;
    struct Element {
        SceneObject* object;
        float alpha;    // product of the groups' alpha down to this element
        bool catching;  // no group above (or on it) has blocksRaycasts off
    };
    // Every active UI element in drawing order: canvases by sortOrder, then load
    // order; elements in tree order, a canvas inside another in its own turn.
    std::vector<Element> Elements() const;
    // Every active UI element under no group that lets the pointer through, in drawing order.
    std::vector<SceneObject*> CatchingElements() const;
    // The top-most element taking the pointer at a reference-screen point.
    SceneObject* ElementAt(Vector2 reference) const;
    // Places a UI node so that its centre is at a window-pixel position.
    void PlaceAtScreenPosition(SceneObject& node, Vector2 screen) const;
    // The UI part of the frame's drawing.
    void AppendDrawing(DrawList& list) const;
    // The language texts are drawn in: a Text's text is translated as it is drawn.
    TextTable& Texts() { return texts; }
    const TextTable& Texts() const { return texts; }

private:
    EngineCore* engine;
    TextTable texts;
    Ref<SceneObject> hovered;
    Ref<SceneObject> pressed;
};

}  // namespace platform
