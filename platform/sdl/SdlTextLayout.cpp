/*
 * Finds the largest size at which a text fits its box, trying from the wanted size down, one pixel
 * at a time. FitLatinText only measures: Wrap chooses the breaks and the caller renders the
 * result. FitWrappedText renders at each size and works out the line count from the picture. Both
 * take their lower limit from Smallest and heights from BlockHeight, and finish with a font before
 * asking for the next, since fontAt may resize one shared face.
 */
#include "platform/sdl/SdlTextLayout.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// A text that cannot be measured counts as 0 wide, so it never forces a break.
int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy: each line takes as many words as fit. False when a word alone is too wide.
bool Wrap(TTF_Font* font, const std::string& text, int boxWidth, TextFit& out) {
    out.lines.clear();
    out.width = 0;
    int count = 0;
    bool wordsFit = true;
    std::size_t start = 0;
    // With <=, a text that ends in a line feed still gets its last, empty line: "a\n" counts as
    // two.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        auto finish = [&] {
            if (count++ > 0) out.lines += '\n';
            out.lines += line;
            out.width = std::max(out.width, WidthOf(font, line));
        };
        while (at <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            if (space == std::string::npos) space = paragraph.size();
            const std::string word = paragraph.substr(at, space - at);
            if (WidthOf(font, word) > boxWidth) wordsFit = false;
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word too wide for the box still gets a line of its own, with no empty line before
            // it.
            if (!line.empty() && WidthOf(font, longer) > boxWidth) {
                finish();
                line = word;
            } else {
                line = longer;
            }
            at = space + 1;
        }
        finish();
        start = end + 1;
    }
    // Reads out.pixelSize, which the caller must set before calling Wrap.
    out.height = BlockHeight(font, out.pixelSize, count);
    return wordsFit;
}

}  // namespace

// With a line skip of 30 and a size of 24, three lines are 2 * 30 + 24 = 84 high.
int BlockHeight(TTF_Font* font, int pixelSize, int lines) {
    return (lines - 1) * TTF_FontLineSkip(font) + pixelSize;
}

namespace {
// The default is three quarters rounded up: 30 gives 93 / 4 = 23. A limit above the wanted size is
// lowered to it, so that size is still tried.
int Smallest(int pixelSize, int smallestSize) {
    return std::max(1,
                    smallestSize > 0 ? std::min(smallestSize, pixelSize) : (pixelSize * 3 + 3) / 4);
}
}  // namespace

WrappedText FitWrappedText(const std::function<TTF_Font*(int)>& fontAt, const std::string& text,
                           int pixelSize, int smallestSize, int boxWidth, int boxHeight) {
    WrappedText out;
    const int smallest = Smallest(pixelSize, smallestSize);
    for (int size = pixelSize; size >= smallest; --size) {
        TTF_Font* font = fontAt(size);
        if (!font) break;
        SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(std::max(boxWidth, 0))));
        // The result of the size before, if there was one, stays in out.
        if (!surface) break;
        const int skip = std::max(1, TTF_FontLineSkip(font));
        // Rounds to the nearest whole line: a surface 94 high, with font height 34 and skip 30,
        // gives 1 + (60 + 15) / 30 = 3.
        const int lines = 1 + std::max(0, (surface->h - TTF_FontHeight(font) + skip / 2) / skip);
        out.surface = std::move(surface);
        out.pixelSize = size;
        out.height = BlockHeight(font, size, lines);
        out.fits = out.surface->w <= boxWidth && (boxHeight <= 0 || out.height <= boxHeight);
        if (out.fits) break;
    }
    return out;
}

TextFit FitLatinText(const std::function<TTF_Font*(int)>& fontAt, const std::string& text,
                     int pixelSize, int smallestSize, int boxWidth, int boxHeight) {
    TextFit fit;
    const int smallest = Smallest(pixelSize, smallestSize);
    for (int size = pixelSize; size >= smallest; --size) {
        TTF_Font* font = fontAt(size);
        if (!font) break;
        TextFit tried;
        tried.pixelSize = size;
        tried.fits =
            Wrap(font, text, boxWidth, tried) && (boxHeight <= 0 || tried.height <= boxHeight);
        // The first that fits, or else the smallest: it says the least wrongly.
        fit = std::move(tried);
        if (fit.fits) break;
    }
    return fit;
}

}  // namespace platform
