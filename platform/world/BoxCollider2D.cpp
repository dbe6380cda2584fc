/*
 * Answers point queries by walking the current engine's active components on each call; nothing is
 * cached. The single-box query returns the front of the full sorted list, so both queries agree on
 * what is on top.
 */
#include "platform/world/BoxCollider2D.h"

#include <algorithm>

#include "platform/core/EngineCore.h"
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
    // The object's position is the centre of the box, so half the size comes off: an object at
    // {500, 300} with size {100, 80} and no offset gives {450, 260, 100, 80}.
    return {p.x + offset.x - size.x / 2, p.y + offset.y - size.y / 2, size.x, size.y};
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
    std::vector<BoxCollider2D*> all = OverlapPointAll(world);
    return all.empty() ? nullptr : all.front();
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    struct Hit {
        BoxCollider2D* box;
        int order;
    };
    std::vector<Hit> hits;
    EngineCore::Current().ForEachActiveComponent([&](Component& c) {
        auto* box = dynamic_cast<BoxCollider2D*>(&c);
        if (!box || !box->enabled || !box->WorldRect().Contains(world)) return;
        auto* renderer = box->GetComponent<SpriteRenderer>();
        hits.push_back({box, renderer ? renderer->sortingOrder : 0});
    });
    // Higher sorting order on top; among equals the later in load and tree order
    // is drawn on top, so a reversed stable sort keeps that.
    std::reverse(hits.begin(), hits.end());
    // Boxes A, B, C found with orders 0, 5, 0 are C, B, A after the reverse and B, C, A after this
    // sort.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.order > b.order; });
    std::vector<BoxCollider2D*> boxes;
    boxes.reserve(hits.size());
    for (const Hit& h : hits) boxes.push_back(h.box);
    return boxes;
}

}  // namespace platform
