#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/world/Sprite.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

// One thing to draw. The engine builds the list every frame in drawing order
// (world sprites by sorting order then tree order, then each UI canvas in tree
// order) and the backend draws it back to front as given: a later command
// covers an earlier one.
struct DrawCommand {
    // KeptFrame: the screen as the frame before this command first came showed
    // it, kept while the command stays (a cross-dissolve fades it off the next room).
    enum class Kind { Sprite, FilledRect, Text, Texture, KeptFrame };
    Kind kind = Kind::Sprite;
    Rect destination;
    Color color;       // alpha already multiplied by the UI groups above
    SpriteRef sprite;  // Kind::Sprite
    // Kind::Sprite, in the first frame after its object's picture changed: the
    // picture it showed, to be shown until the new one is made and given back then.
    SpriteRef replaces;
    std::string text;   // Kind::Text, UTF-8
    int fontSize = 32;  // Kind::Text, in reference pixels
    TextAlignment alignment = TextAlignment::Left;
    bool latinFont = false;       // Kind::Text: drawn with the Latin font, not the Chinese one
    int smallestFontSize = 0;     // Kind::Text, Latin: how small it may be made to fit; 0: 3/4
    std::uint32_t textureId = 0;  // Kind::Texture: a backend texture such as a video frame
};

using DrawList = std::vector<DrawCommand>;

// Draws a finished frame. Called once per frame after the end-of-frame step.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void Render(const DrawList& list) = 0;
};

}  // namespace platform
