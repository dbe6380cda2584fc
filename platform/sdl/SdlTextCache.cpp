/*
 * Turns text into white textures and keeps them in a map for as long as they are in use. Get
 * answers from the map or, on a miss, has SdlTextLayout fit the text, uploads the picture and lets
 * Trim bring the total back under the budget. EndFrame moves the frame counter that stamps each
 * use, so it belongs after the frame's last Get. Wherever an entry comes or goes, pixelBytes must
 * change by the same EntryBytes.
 */
#include "platform/sdl/SdlTextCache.h"

#include "platform/core/Log.h"

namespace platform {
namespace {
// Age is looked at on every 60th frame only, so an unused line goes 181 to 240 frames after its
// last use.
constexpr std::uint64_t KeepFrames = 180;

int WrapAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlignment::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}
}  // namespace

// A failure is remembered in the slot, so a missing or broken font is read and logged once, not
// for every text.
TTF_Font* SdlTextCache::Font(Face& slot, int pixelSize) {
    if (slot.failed) return nullptr;
    if (!slot.face) {
        auto bytes = assets->ReadAll(slot.path);
        if (!bytes || !TTF_WasInit()) {
            slot.failed = true;
            Log::Write(std::string("missing font: ") + slot.path);
            return nullptr;
        }
        slot.bytes = std::move(*bytes);
        // SDL does not copy this memory, so slot.bytes must stay unchanged for as long as the face
        // is open. The 1 below hands the stream to SDL_ttf to close.
        SDL_RWops* rw = SDL_RWFromConstMem(slot.bytes.data(), static_cast<int>(slot.bytes.size()));
        slot.face.reset(rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr);
        if (!slot.face) {
            slot.failed = true;
            Log::Write(std::string("broken font: ") + slot.path + ": " + TTF_GetError());
            return nullptr;
        }
        slot.size = pixelSize;
    }
    // One face for every size: resizing it costs far less than opening the font again.
    if (slot.size != pixelSize && TTF_SetFontSize(slot.face.get(), pixelSize) == 0)
        slot.size = pixelSize;
    // If the size could not be set, null is returned rather than a face at another size.
    return slot.size == pixelSize ? slot.face.get() : nullptr;
}

SdlTextCache::Line SdlTextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                     TextAlignment alignment, bool latin, int boxHeight,
                                     int smallestSize) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{text,  pixelSize, wrapWidth,   static_cast<int>(alignment),
            latin, boxHeight, smallestSize};
    if (auto it = lines.find(key); it != lines.end()) {
        it->second.lastUsed = frame;
        return {it->second.texture.get(), it->second.width, it->second.height};
    }
    const SDL_Color white{255, 255, 255, 255};
    SurfaceHandle surface;
    // Without the Latin font the Chinese one, which has Latin letters too, draws the text.
    if (latin && Font(latinFace, pixelSize)) {
        const TextFit fit = FitLatinText([this](int size) { return Font(latinFace, size); }, text,
                                         pixelSize, smallestSize, wrapWidth, boxHeight);
        // All sizes share one face, so it is asked for again at the size the fit chose.
        if (TTF_Font* font = Font(latinFace, fit.pixelSize)) {
            TTF_SetFontWrappedAlign(font, WrapAlign(alignment));
            surface.reset(TTF_RenderUTF8_Blended_Wrapped(
                font, fit.lines.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0))));
        }
    } else {
        surface = FitWrappedText(
                      [&](int size) {
                          TTF_Font* font = Font(chinese, size);
                          // FitWrappedText renders with the font as it gets it, so the alignment
                          // must be set here.
                          if (font) TTF_SetFontWrappedAlign(font, WrapAlign(alignment));
                          return font;
                      },
                      text, pixelSize, smallestSize, wrapWidth, boxHeight)
                      .surface;
    }
    // A failure is not stored: the next call tries again.
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface.get());
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Entry& entry = lines[key];
    entry = Entry{TextureHandle(texture), surface->w, surface->h, frame};
    pixelBytes += EntryBytes(entry);
    // The new entry carries this frame's number, so Trim cannot drop it and the pointer outlives
    // the call. The cache still owns the texture.
    const Line line{texture, entry.width, entry.height};
    Trim();
    return line;
}

void SdlTextCache::Trim() {
    while (pixelBytes > ByteBudget) {
        // The least recently drawn line that this frame has not drawn.
        auto oldest = lines.end();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (it->second.lastUsed < frame &&
                (oldest == lines.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        // Everything left was drawn this frame, so the budget is exceeded for now. At 4 bytes a
        // pixel, 24 lines of 400x40 (1,536,000 bytes) fit in it and a 25th does not.
        if (oldest == lines.end()) return;
        pixelBytes -= EntryBytes(oldest->second);
        lines.erase(oldest);
    }
}

void SdlTextCache::EndFrame() {
    ++frame;
    if (frame % 60 != 0) return;
    for (auto it = lines.begin(); it != lines.end();) {
        if (frame - it->second.lastUsed > KeepFrames) {
            pixelBytes -= EntryBytes(it->second);
            it = lines.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
