#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/world/Sprite.h"

namespace platform {

// A UI picture. Without a sprite it draws a plain rectangle of its colour
// (the fade panel). Fills its UiRect, or its sprite's native size without one.
class Image : public Component {
public:
    static void Describe(TypeBuilder<Image>& t);
    // Sizes the UiRect to the sprite's native size.
    void SetNativeSize();

    SpriteRef sprite;
    Color color;
    std::uint32_t textureId = 0;  // a backend texture shown instead of the sprite (video)
    // Shows the screen as it was when the image came (DrawCommand::Kind::KeptFrame)
    // instead of its sprite or colour.
    bool keptFrame = false;
};

}  // namespace platform
