#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/world/DrawList.h"
#include "platform/world/Sprite.h"

namespace platform {

// Draws a sprite centred on its object's world position. Sorting order first,
// then tree order, decides what is on top.
class SpriteRenderer : public Component {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& t);
    // Drawn size: `size` when set, else the sprite's native size.
    Vector2 DrawSize() const;
    // The world part of the frame's drawing: the renderers that have a sprite,
    // by sorting order, ties kept in the given (tree) order.
    static void AppendDrawing(const std::vector<SpriteRenderer*>& renderers, DrawList& list);

    SpriteRef sprite;
    Color color;
    int sortingOrder = 0;
    Vector2 size;  // {0, 0}: native size

private:
    // The sprite last put in the draw list: a changed one says what it replaces.
    mutable SpriteRef drawn;
};

}  // namespace platform
