/*
 * Turns the renderers' sprites into draw commands by filtering, sorting and then emitting them
 * back to front. Each renderer remembers the sprite it last emitted, so building a list changes
 * state even though the renderers are read as const.
 */
#include "platform/world/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("size", &SpriteRenderer::size);
}

Vector2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive: {200, 0} falls back to the native size.
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? sprite->nativeSize : Vector2{};
}

void SpriteRenderer::AppendDrawing(const std::vector<SpriteRenderer*>& renderers, DrawList& list) {
    std::vector<const SpriteRenderer*> sprites;
    for (const SpriteRenderer* r : renderers)
        if (r->sprite) sprites.push_back(r);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    for (const SpriteRenderer* r : sprites) {
        Vector2 drawSize = r->DrawSize();
        Vector3 p = r->Object().Position();
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.sprite = r->sprite;
        // Compared before `drawn` is updated below, so a change is reported in one list only. A
        // renderer skipped for want of a sprite keeps `drawn`, so its next sprite still names the
        // one before the gap.
        if (r->drawn && r->drawn != r->sprite) cmd.replaces = r->drawn;
        r->drawn = r->sprite;
        cmd.color = r->color;
        cmd.destination = {p.x - drawSize.x / 2, p.y - drawSize.y / 2, drawSize.x, drawSize.y};
        list.push_back(std::move(cmd));
    }
}

}  // namespace platform
