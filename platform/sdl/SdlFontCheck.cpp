/*
 * Opens a font from memory and asks SDL_ttf about one character after another. An empty list means
 * no glyph is missing; nullopt means SDL_ttf did not start or the font did not open, with the
 * reason in `error`.
 */
#include "platform/sdl/SdlFontCheck.h"

#include "platform/sdl/SdlHandles.h"

namespace platform {

std::optional<std::vector<char32_t>> MissingGlyphs(const std::string& fontBytes,
                                                   const std::vector<char32_t>& characters,
                                                   std::string& error) {
    // TTF_Init counts its calls, so this pairs with any other user.
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return std::nullopt;
    }
    std::optional<std::vector<char32_t>> missing;
    SDL_RWops* rw = SDL_RWFromConstMem(fontBytes.data(), static_cast<int>(fontBytes.size()));
    FontHandle font(rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr);
    if (!font) {
        error = TTF_GetError();
    } else {
        missing.emplace();
        for (char32_t c : characters)
            if (!TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(c))) missing->push_back(c);
    }
    // Closing the font needs SDL_ttf still running, so it comes before TTF_Quit.
    font.reset();
    TTF_Quit();
    return missing;
}

}  // namespace platform
