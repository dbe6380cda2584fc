#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/io/AssetSource.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/world/DrawList.h"

namespace platform {

// Text drawn with the game's font through SDL_ttf. Each (text, pixel size,
// wrap width, alignment) is rendered once in white and tinted when drawn, so
// a colour or fade change costs nothing; lines not drawn for a while are
// dropped, and past a few screens' worth of pixels (a typed line makes a
// texture per letter) the least recently drawn go at once.
class SdlTextCache {
public:
    static constexpr const char* FontPath = "fonts/NotoSansCJKsc-Subset.otf";

    SdlTextCache(SDL_Renderer& target, AssetSource& source) : renderer(&target), assets(&source) {}

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    // The rendered text wrapped to `wrapWidth` pixels (per character for CJK);
    // an empty Line when there is no font or nothing to draw.
    Line Get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment);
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
    static constexpr std::size_t ByteBudget = 4u << 20;

private:
    struct Entry {
        TextureHandle texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int>;

    TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer;
    AssetSource* assets;
    std::string fontBytes;  // the font file, read once; the face reads from it
    bool fontFailed = false;
    FontHandle face;  // opened once, set to each size in turn
    int faceSize = 0;
    static std::size_t EntryBytes(const Entry& entry) {
        return static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4;
    }
    void Trim();

    std::map<Key, Entry> lines;
    std::size_t pixelBytes = 0;
    std::uint64_t frame = 0;
};

}  // namespace platform
