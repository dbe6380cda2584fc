#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/io/AssetSource.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTextLayout.h"
#include "platform/world/DrawList.h"

namespace platform {

// Text drawn with the game's fonts through SDL_ttf: the Chinese one, or the
// Latin one for a text of a language that uses it. Each (text, pixel size,
// wrap width, alignment, font) is rendered once in white and tinted when drawn, so
// a colour or fade change costs nothing; lines not drawn for a while are
// dropped, and past 1.5 MB of pixels (a typed line makes a texture per
// letter, each drawn once) the least recently drawn go at once; what the
// frame draws always stays.
class SdlTextCache {
public:
    static constexpr const char* FontPath = "fonts/NotoSansCJKsc-Subset.otf";
    static constexpr const char* LatinFontPath = "fonts/NotoSans-Subset.ttf";

    SdlTextCache(SDL_Renderer& target, AssetSource& source) : renderer(&target), assets(&source) {}

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // The rendered text wrapped to `wrapWidth` pixels (per character for CJK)
    // and fitted to `boxHeight` as SdlTextLayout.h says; an empty Line when
    // there is no font or nothing to draw.
    Line Get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment,
             bool latin = false, int boxHeight = 0, int smallestSize = 0);
    void EndFrame();
    void Clear() {
        lines.clear();
        pixelBytes = 0;
    }
    // Forgets every size (the window size changed, so all pixel sizes did).
    void DropSizes() { Clear(); }
    std::size_t Size() const { return lines.size(); }
    // The pixels the kept lines hold, in bytes.
    std::size_t Bytes() const { return pixelBytes; }
    static constexpr std::size_t ByteBudget = 3u << 19;

private:
    struct Entry {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int, bool, int, int>;
    struct Face {
        explicit Face(const char* file) : path(file) {}
        const char* path;
        std::string bytes;  // the font file, read once; the face reads from it
        bool failed = false;
        FontHandle face;  // opened once, set to each size in turn
        int size = 0;
    };

    TTF_Font* Font(Face& slot, int pixelSize);

    SDL_Renderer* renderer;
    AssetSource* assets;
    Face chinese{FontPath};
    Face latinFace{LatinFontPath};
    static std::size_t EntryBytes(const Entry& entry) {
        return static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    }
    void Trim();

    std::map<Key, Entry> lines;
    std::size_t pixelBytes = 0;
    std::uint64_t frame = 0;
};

}  // namespace platform
