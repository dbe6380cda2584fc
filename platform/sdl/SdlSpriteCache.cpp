#include "platform/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include "platform/Log.h"

namespace platform {
namespace {
constexpr std::uint64_t KeepFrames = 180;  // about three seconds unused

bool IsSvg(const std::string& path) { return path.ends_with(".svg") || path.ends_with(".SVG"); }
}  // namespace

SDL_Texture* SdlSpriteCache::Get(const Sprite& sprite, int width, int height) {
    if (sprite.missing || broken.count(sprite.path)) return nullptr;
    const bool svg = IsSvg(sprite.path);
    Key key{sprite.path, svg ? width : 0, svg ? height : 0};
    if (auto it = textures.find(key); it != textures.end()) {
        it->second.lastUsed = frame;
        return it->second.texture.get();
    }
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Texture* texture = Load(sprite, width, height);
    if (!texture) {
        broken.insert(sprite.path);
        Log::Write("missing picture: " + sprite.path);
        return nullptr;
    }
    textures[key] = Entry{TextureHandle(texture), frame};
    return texture;
}

const std::string* SdlSpriteCache::Bytes(const std::string& path) {
    if (auto it = files.find(path); it != files.end()) return &it->second;
    auto bytes = assets->ReadAll(path);
    if (!bytes) return nullptr;
    return &files.emplace(path, std::move(*bytes)).first->second;
}

SDL_Texture* SdlSpriteCache::Load(const Sprite& sprite, int width, int height) {
    const std::string* bytes = Bytes(sprite.path);
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw) return nullptr;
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
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface.get());
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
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
