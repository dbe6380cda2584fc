#include "platform/world/SpriteRenderer.h"

#include "platform/data/TypeBuilder.h"

namespace platform {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("size", &SpriteRenderer::size);
}

Vector2 SpriteRenderer::DrawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? sprite->nativeSize : Vector2{};
}

}  // namespace platform
