#include "platform/world/BoxCollider2D.h"

#include "platform/core/Engine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/world/SpriteRenderer.h"

namespace platform {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
    t.Field("offset", &BoxCollider2D::offset);
    t.Field("enabled", &BoxCollider2D::enabled);
}

Rect BoxCollider2D::WorldRect() const {
    Vector3 p = Object().Position();
    return {p.x + offset.x - size.x / 2, p.y + offset.y - size.y / 2, size.x, size.y};
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
    BoxCollider2D* best = nullptr;
    int bestOrder = 0;
    Engine::Current().ForEachActiveComponent([&](Component& c) {
        auto* box = dynamic_cast<BoxCollider2D*>(&c);
        if (!box || !box->enabled || !box->WorldRect().Contains(world)) return;
        auto* renderer = box->GetComponent<SpriteRenderer>();
        int order = renderer ? renderer->sortingOrder : 0;
        // Later in load and tree order wins a tie: it is drawn on top.
        if (!best || order >= bestOrder) {
            best = box;
            bestOrder = order;
        }
    });
    return best;
}

}  // namespace platform
