#pragma once

#include <functional>
#include <string>

#include "platform/sdl/SdlHandles.h"

namespace platform {

// How a Latin text is laid out in its box: wrapped at spaces only, so that no
// word is ever cut, and made smaller, down to `smallestSize` (three quarters of
// its size when 0), until the block fits the box. A block is as high as its
// lines' spacing and one line's em, where the letters stand. The Chinese text is wrapped by SDL_ttf
// per character and never resized, so the Chinese game looks as it always did.
struct TextFit {
    int pixelSize = 0;  // the size it is drawn at
    std::string lines;  // the text with a line feed at each break
    int width = 0;      // the block's size in pixels
    int height = 0;
    bool fits = false;  // every word fits the width and the block the box
};

// `fontAt(size)` gives the font set to that pixel size, or null; a box height of
// 0 sets no limit.
TextFit FitLatinText(const std::function<TTF_Font*(int)>& fontAt, const std::string& text,
                     int pixelSize, int smallestSize, int boxWidth, int boxHeight);

// The height of a block of `lines` lines, as the fit counts it.
int BlockHeight(TTF_Font* font, int pixelSize, int lines);

// A text as SDL_ttf wraps it (per character for CJK), drawn at its size when
// its block fits the box; a text that would overflow is drawn smaller, down to
// `smallestSize` (three quarters when 0), so a text that fits never changes.
struct WrappedText {
    SurfaceHandle surface;  // white, as SDL_ttf rendered it; null when it cannot be drawn
    int pixelSize = 0;
    int height = 0;  // the block's, counted as BlockHeight does
    bool fits = false;
};
WrappedText FitWrappedText(const std::function<TTF_Font*(int)>& fontAt, const std::string& text,
                           int pixelSize, int smallestSize, int boxWidth, int boxHeight);

}  // namespace platform
