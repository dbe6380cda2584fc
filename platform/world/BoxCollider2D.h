#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/world/DrawList.h"

namespace platform {

// A box that the pointer can hit, centred on the object's position plus offset.
class BoxCollider2D : public Component {
public:
    static void Describe(TypeBuilder<BoxCollider2D>& t);
    Rect WorldRect() const;

    Vector2 size{100, 100};
    Vector2 offset;
    bool enabled = true;
};

// Point queries against the colliders of all loaded scenes.
class Physics2D {
public:
    // The one enabled collider on an active object under `world`. When several
    // overlap, the top-most by draw order wins: the higher sorting order of the
    // object's SpriteRenderer (0 without one), then the later in load and tree order.
    static BoxCollider2D* OverlapPoint(Vector2 world);
    // Every enabled collider on an active object under `world`, the top-most first
    // (the order of OverlapPoint).
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 world);
};

}  // namespace platform
