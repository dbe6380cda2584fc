#include "platform/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/media/PixelPack.h"

namespace platform {
namespace {
// About a second unused: a room left behind gives its pictures back soon (they
// come back from the disk folder, not from the SVG, when it is set).
constexpr std::uint64_t KeepFrames = 60;

bool IsSvg(const std::string& path) {
    return path.ends_with(".svg") || path.ends_with(".SVG");
}

// A raster file: this header, then the packed pixels, in the format the SVG
// loader made them (the blending of a texture depends on it).
struct RasterHeader {
    char magic[4] = {'T', 'R', 'P', 'Z'};
    Uint32 width = 0;
    Uint32 height = 0;
    Uint32 format = 0;
};

// FNV-1a: cheap, and enough to tell an edited file from the old one.
std::uint64_t Hash(const std::string& bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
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

std::string SdlSpriteCache::DiskName(const std::string& svg, int width, int height) {
    // The rasteriser's version is part of the key: a newer one may draw differently.
    const SDL_version* image = IMG_Linked_Version();
    char name[96];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%d.%d.%d.px",
                  static_cast<unsigned long long>(Hash(svg)), width, height, image->major,
                  image->minor, image->patch);
    return name;
}

SurfaceHandle SdlSpriteCache::ReadRaster(const std::string& name) const {
    auto bytes = disk->Read(name);
    RasterHeader header, expected;
    if (!bytes || bytes->size() < sizeof header) return nullptr;
    std::memcpy(&header, bytes->data(), sizeof header);
    if (!std::equal(header.magic, header.magic + 4, expected.magic) || header.width == 0 ||
        header.height == 0 || header.width > 16384 || header.height > 16384 ||
        SDL_ISPIXELFORMAT_FOURCC(header.format) || SDL_BYTESPERPIXEL(header.format) != 4)
        return nullptr;
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(header.width), static_cast<int>(header.height), 32, header.format));
    if (!surface) return nullptr;
    const std::string_view packed = std::string_view(*bytes).substr(sizeof header);
    if (!UnpackPixels(packed, static_cast<Uint8*>(surface->pixels), surface->w, surface->h,
                      static_cast<std::size_t>(surface->pitch)))
        return nullptr;  // a short or foreign file: the SVG is drawn again
    return surface;
}

void SdlSpriteCache::WriteRaster(const std::string& name, SDL_Surface& surface) const {
    RasterHeader header;
    header.width = static_cast<Uint32>(surface.w);
    header.height = static_cast<Uint32>(surface.h);
    header.format = surface.format->format;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += PackPixels(static_cast<const Uint8*>(surface.pixels), surface.w, surface.h,
                        static_cast<std::size_t>(surface.pitch));
    disk->Write(name, bytes);
}

SdlSpriteCache::Entry SdlSpriteCache::Load(const Sprite& sprite, int width, int height) {
    const std::string* bytes = Bytes(sprite.path);
    if (!bytes || bytes->empty()) return {};
    SurfaceHandle surface;
    if (IsSvg(sprite.path)) {
        // The raster is made once per size; the source text stays for the next size.
        const std::string name = disk ? DiskName(*bytes, width, height) : std::string();
        if (disk) surface = ReadRaster(name);
        if (!surface) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            if (!rw) return {};
            SurfaceHandle drawn(IMG_LoadSizedSVG_RW(rw, width, height));
            SDL_RWclose(rw);
            if (!drawn) return {};
            ++rasterised;
            surface = std::move(drawn);
            if (disk && surface->format->BytesPerPixel == 4) WriteRaster(name, *surface);
        }
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (!rw) return {};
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
    if (frame % 30 != 0) return;
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > KeepFrames)
            it = textures.erase(it);
        else
            ++it;
    }
}

}  // namespace platform
