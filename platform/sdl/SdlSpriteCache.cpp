#include "platform/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr std::uint64_t KeepFrames = 180;  // about three seconds unused

bool IsSvg(const std::string& path) {
    return path.ends_with(".svg") || path.ends_with(".SVG");
}

bool Opaque(SDL_Surface& surface) {
    if (!surface.format->Amask) return true;
    if (surface.format->BytesPerPixel != 4) return false;
    const Uint32 mask = surface.format->Amask;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}
}  // namespace

SdlSpriteCache::Picture SdlSpriteCache::Get(const Sprite& sprite, int width, int height) {
    if (sprite.missing || broken.count(sprite.path)) return {};
    const bool svg = IsSvg(sprite.path);
    Key key{sprite.path, svg ? width : 0, svg ? height : 0};
    if (auto it = textures.find(key); it != textures.end()) {
        it->second.lastUsed = frame;
        return it->second.picture;
    }
    if (width <= 0 || height <= 0) return {};
    Entry entry = Load(sprite, width, height);
    if (!entry.texture) {
        broken.insert(sprite.path);
        Log::Write("missing picture: " + sprite.path);
        return {};
    }
    entry.lastUsed = frame;
    return (textures[key] = std::move(entry)).picture;
}

const std::string* SdlSpriteCache::Bytes(const std::string& path) {
    if (auto it = files.find(path); it != files.end()) return &it->second;
    auto bytes = assets->ReadAll(path);
    if (!bytes) return nullptr;
    return &files.emplace(path, std::move(*bytes)).first->second;
}

SdlSpriteCache::Entry SdlSpriteCache::Load(const Sprite& sprite, int width, int height) {
    const std::string* bytes = Bytes(sprite.path);
    if (!bytes || bytes->empty()) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw) return {};
    SurfaceHandle surface;
    if (IsSvg(sprite.path)) {
        surface.reset(IMG_LoadSizedSVG_RW(rw, width, height));
        SDL_RWclose(rw);
        // The raster is made once per size; the source text stays for the next size.
    } else {
        surface.reset(IMG_Load_RW(rw, 1));
        // A PNG is decoded once; its bytes are not needed again.
        files.erase(sprite.path);
    }
    if (!surface) return {};
    Entry entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!entry.texture) return {};
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.picture = {entry.texture.get(), surface->w, surface->h, Opaque(*surface)};
    return entry;
}

void SdlSpriteCache::DropRasters() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (std::get<1>(it->first) != 0)
            it = textures.erase(it);
        else
            ++it;
    }
}

void SdlSpriteCache::EndFrame() {
    ++frame;
    if (frame % 60 != 0) return;
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > KeepFrames)
            it = textures.erase(it);
        else
            ++it;
    }
}

}  // namespace platform
