#pragma once

#include "platform/core/Component.h"
#include "platform/data/EnumTraits.h"
#include "platform/world/DrawList.h"

namespace platform {

enum class UiEdge { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumTraits<UiEdge> {
    static const std::vector<std::pair<std::string_view, UiEdge>>& Entries() {
        static const std::vector<std::pair<std::string_view, UiEdge>> entries = {
            {"TopLeft", UiEdge::TopLeft},        {"Top", UiEdge::Top},
            {"TopRight", UiEdge::TopRight},      {"Left", UiEdge::Left},
            {"Center", UiEdge::Center},          {"Right", UiEdge::Right},
            {"BottomLeft", UiEdge::BottomLeft},  {"Bottom", UiEdge::Bottom},
            {"BottomRight", UiEdge::BottomRight}};
        return entries;
    }
};

// Where a UI subtree drawn in the 1920x1080 frame is shown on the window:
// reference point p is shown at scale * p + offset.
struct UiPlacement {
    float scale = 1;
    Vector2 offset;
    Vector2 Apply(Vector2 p) const { return {p.x * scale + offset.x, p.y * scale + offset.y}; }
    Vector2 Invert(Vector2 p) const { return {(p.x - offset.x) / scale, (p.y - offset.y) / scale}; }
    Rect Apply(const Rect& r) const {
        return {r.x * scale + offset.x, r.y * scale + offset.y, r.width * scale, r.height * scale};
    }
};

// Sticks its object's UI subtree to an edge or corner of the window instead
// of the frame: the subtree keeps its distance to that edge of the frame,
// measured from the same edge of the window (less the safe insets). With
// `grows` it is shown larger on small screens, just enough for its smallest
// target (`smallestTarget` reference pixels across) to keep a thumb's size,
// but never larger than `fitSize` (the subtree's extent in the frame, 0: no
// limit) fits in the window.
class UiAnchor : public Component {
public:
    static void Describe(TypeBuilder<UiAnchor>& t);
    // The placement of `object`'s UI: that of the nearest active UiAnchor on it
    // or above it, none without one. Read at the time of the call (the window
    // may change size between frames).
    static UiPlacement PlacementOf(const SceneObject& object);
    UiPlacement Placement() const;

    UiEdge anchor = UiEdge::Center;
    bool grows = true;
    float smallestTarget = 72;
    Vector2 fitSize{0, 0};
};

}  // namespace platform
