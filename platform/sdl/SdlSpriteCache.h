#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/io/AssetSource.h"
#include "platform/io/DiskCache.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/world/Sprite.h"

namespace platform {

// Sprite pictures as textures. An SVG is rasterised at the size it is drawn in
// window pixels (sharp on every screen) and kept per (sprite, size); a PNG is
// loaded once and scaled by the renderer. Pictures not drawn for a while are dropped.
// With a disk cache set, each SVG raster is also kept there across runs, packed,
// keyed by the file's content and the size, so a later run reads pixels instead
// of drawing the SVG again, and an edited file is drawn anew.
class SdlSpriteCache {
public:
    SdlSpriteCache(SDL_Renderer& target, AssetSource& source)
        : renderer(&target), assets(&source) {}

    struct Picture {
        SDL_Texture* texture =
            nullptr;          // null: the picture cannot be loaded (logged once per path)
        int width = 0;        // the texture's size: an SVG raster keeps the
        int height = 0;       // picture's aspect, so it may miss the asked size by a pixel
        bool opaque = false;  // no transparent pixel: may be copied without blending
    };
    // The picture of `sprite` for drawing it `width` x `height` window pixels.
    Picture Get(const Sprite& sprite, int width, int height);
    // Drops every SVG raster (the window size changed, so all sizes did).
    void DropRasters();
    void Clear() { textures.clear(); }
    // Where rasters are kept across runs (bounded, shared with whoever must free
    // room for a save); null: nowhere.
    void SetDiskCache(std::shared_ptr<DiskCache> cache) { disk = std::move(cache); }
    // The cache file's name for the raster of these SVG bytes at this size.
    static std::string DiskName(const std::string& svg, int width, int height);
    // SVG rasters made by drawing the SVG (not read from the disk folder) so far.
    std::size_t Rasterised() const { return rasterised; }
    // Called once per frame: forgets what was not drawn in the last few seconds.
    void EndFrame();
    std::size_t Size() const { return textures.size(); }

private:
    struct Entry {
        TextureHandle texture;
        Picture picture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int>;  // path, width, height (0, 0 for PNG)

    Entry Load(const Sprite& sprite, int width, int height);
    SurfaceHandle ReadRaster(const std::string& name) const;
    void WriteRaster(const std::string& name, SDL_Surface& surface) const;
    const std::string* Bytes(const std::string& path);

    SDL_Renderer* renderer;
    AssetSource* assets;
    std::map<Key, Entry> textures;
    std::map<std::string, std::string, std::less<>> files;  // SVG source text by path
    std::set<std::string, std::less<>> broken;
    std::uint64_t frame = 0;
    std::shared_ptr<DiskCache> disk;
    std::size_t rasterised = 0;
};

}  // namespace platform
