#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/io/AssetSource.h"
#include "platform/io/DiskCache.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlWorkers.h"
#include "platform/world/Sprite.h"

namespace platform {

// Sprite pictures as textures. An SVG is rasterised at the size it is drawn in
// window pixels (sharp on every screen) and kept per (sprite, size); a PNG is
// loaded once and scaled by the renderer. Pictures not drawn for a while are dropped.
// With a disk cache set, each SVG raster is also kept there across runs, packed,
// keyed by the file's content and the size, so a later run reads pixels instead
// of drawing the SVG again, and an edited file is drawn anew.
// SVG rasters are drawn (or read from the disk) by worker threads; the main
// thread only turns the finished pixels into textures. By default a picture
// asked for is waited for; with SetWaitForPictures(false) a frame shows what
// is ready and a picture comes in a later frame, once made.
class SdlSpriteCache {
public:
    SdlSpriteCache(SDL_Renderer& target, AssetSource& source);
    ~SdlSpriteCache();

    struct Picture {
        SDL_Texture* texture =
            nullptr;           // null: not ready yet, or cannot be loaded (logged once per path)
        int width = 0;         // the texture's size: an SVG raster keeps the
        int height = 0;        // picture's aspect, so it may miss the asked size by a pixel
        bool opaque = false;   // no transparent pixel: may be copied without blending
        bool pending = false;  // not ready yet (not waited for): nothing to draw this frame
        SDL_Rect part{0, 0, 0, 0};    // the part of the whole picture it holds; empty: all of it
        SDL_Rect source{0, 0, 0, 0};  // with a part: where in the texture that part lies
    };
    // Pixels drawn past each side of a part and not shown.
    static constexpr int PartMargin = 2;
    // The picture of `sprite` for drawing it `width` x `height` window pixels.
    // With a `part` (a rectangle of those pixels) an SVG is drawn only there,
    // when its file allows it: a backdrop bigger than the window costs only
    // what the window shows. The picture says which it holds.
    Picture Get(const Sprite& sprite, int width, int height, SDL_Rect part = {0, 0, 0, 0});
    // Starts making the picture without waiting for it (it is hidden for now).
    void Prepare(const Sprite& sprite, int width, int height, SDL_Rect part = {0, 0, 0, 0});
    // `now` is drawn where `old` was, at `width` x `height`: until now's raster is
    // made, old's stands in (nothing shows through), and it is given back before
    // now's becomes a texture, so the two are never held with a raster besides.
    // When old itself is still shown by a stand-in, that one goes on standing in
    // and old's raster is given back. Call before Get or Prepare of `now`;
    // nothing happens when old's raster at that size is not held or was drawn
    // in this frame already.
    void Replace(const Sprite& old, const Sprite& now, int width, int height);
    // A copy of an SVG that shows only `part` of it as drawn at `width` x
    // `height` pixels, or empty when its root element is not one this can
    // rewrite (no viewBox, sizes not in pixels, or a viewBox of another shape).
    static std::string CroppedSvg(const std::string& svg, int width, int height, SDL_Rect part);
    // Drops every SVG raster (the window size changed, so all sizes did). Until
    // a picture's raster for the new size is made, its old one stands in,
    // stretched, so a resized window shows no gaps.
    void DropRasters();
    void Clear() {
        textures.clear();
        standIns.clear();
    }
    // Where rasters are kept across runs (bounded, shared with whoever must free
    // room for a save; used from the workers too); null: nowhere.
    void SetDiskCache(std::shared_ptr<DiskCache> cache) { disk = std::move(cache); }
    // The cache file's name for the raster of these SVG bytes at this size.
    static std::string DiskName(const std::string& svg, int width, int height);
    // SVG rasters made by drawing the SVG (not read from the disk folder) so far.
    std::size_t Rasterised() const { return rasterised.load(); }
    // False: a picture that is not ready yet is left out of the frame instead of waited for.
    void SetWaitForPictures(bool wait) { waitForPictures = wait; }
    bool WaitsForPictures() const { return waitForPictures; }
    // True: in the first frame drawn, a picture not ready yet is shown from a
    // small raster drawn at once and stretched (a first run's menu shows without
    // waiting for its full-size pictures), until the full one comes; other
    // pictures from the next frame on as SetWaitForPictures says.
    // Until that frame is shown the workers do not start, so it has the
    // processor to itself. A picture whose raster is on the disk is read at once.
    void SetFirstFramePreviews(bool previews);
    // While held, no picture is made (the workers wait) and a frame shows what
    // stands in for the missing ones: for tests to see just that.
    void HoldPictures(bool hold) {
        held = hold;
        workers.Hold(hold || (firstFramePreviews && frame == 0));
    }
    // Counts pictures finished by the workers: when it moves, the screen may look different.
    std::uint64_t Finished() const { return finished.load(std::memory_order_acquire); }
    // Gives back every picture asked for in this frame so far: a fade that holds
    // a copy of the screen shows them from it until the room is left.
    void GiveBackAskedThisFrame();
    // Called once per frame drawn: forgets what was not drawn in the last
    // second, and with `dropUnused` what was not asked for in this frame.
    void EndFrame(bool dropUnused = false);
    std::size_t Size() const { return textures.size(); }

private:
    // An SVG raster made on a worker.
    struct Raster {
        SurfaceHandle surface;
        SurfaceHandle pixels;  // when set, owns the pixels `surface` shows
        bool opaque = false;
    };
    struct Entry {
        TextureHandle texture;
        Picture picture;
        std::uint64_t lastUsed = 0;
        std::shared_ptr<SdlWorkers::Job> job;  // set while the raster is made
        std::shared_ptr<Raster> raster;        // what the job makes
        // What the job draws, at rasterWidth x rasterHeight: the file's text, or
        // a copy that shows a part; held until the raster is made.
        std::shared_ptr<const std::string> svg;
        int rasterWidth = 0;
        int rasterHeight = 0;
        SDL_Rect part{0, 0, 0, 0};
        SDL_Point inset{0, 0};  // of the part in the raster
        TextureHandle preview;  // a first frame's stand-in
        bool previewOpaque = false;
    };
    // Keyed by path, width, height (0, 0 for PNG) and the part's x, y, width, height.
    using Key = std::tuple<std::string, int, int, int, int, int, int>;
    using Entries = std::map<Key, Entry>;
    Entries::iterator Find(const Sprite& sprite, int width, int height, SDL_Rect part);
    Entry LoadPng(const Sprite& sprite);
    Picture Failed(Entries::iterator entry);
    bool Complete(Entry& entry);
    Picture Preview(const Sprite& sprite, Entry& entry, int width, int height);
    bool OnDisk(const std::string& svg, int width, int height);
    Raster MakeRaster(const std::string& svg, int width, int height) const;
    SurfaceHandle ReadRaster(const std::string& name) const;
    void WriteRaster(const std::string& name, SDL_Surface& surface) const;
    // The SVG text of `path`: the one held for a picture still being made, else read again.
    std::shared_ptr<const std::string> Bytes(const std::string& path);
    TextureHandle MakeTexture(SDL_Surface& surface) const;

    SDL_Renderer* renderer;
    AssetSource* assets;
    Entries textures;
    // SVG source text by path, shared by the pictures being made from it; a
    // text is given back once the last of them is made (the workers hold it too).
    std::map<std::string, std::weak_ptr<const std::string>, std::less<>> files;
    std::set<std::string, std::less<>> broken;
    // The part each picture was last asked for; one asked for another part
    // moves on screen, and is drawn whole from then on.
    std::map<std::string, SDL_Rect, std::less<>> parts;
    std::set<std::string, std::less<>> moving;
    // A picture's raster at the window's last size, by path, while its new one is made.
    // Or, after a Replace, the picture it was drawn in place of.
    struct StandIn {
        TextureHandle texture;
        Picture picture;
        int width = 0;  // the size it was drawn for
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::string, StandIn, std::less<>> standIns;
    Picture StandInFor(const StandIn& old, int width, int height) const;
    std::uint64_t frame = 0;
    std::shared_ptr<DiskCache> disk;
    mutable std::atomic<std::size_t> rasterised{0};
    std::atomic<std::uint64_t> finished{0};
    std::size_t uploaded = 0;  // this frame, in bytes
    bool leftOver = false;     // a finished picture waits for the next frame
    bool waitForPictures = true;
    bool firstFramePreviews = false;
    bool held = false;     // see HoldPictures
    Uint32 eventType = 0;  // pushed when a picture is finished, to wake a waiting main loop
    // Last: destroyed first, so no job outlives what it reads.
    SdlWorkers workers;
};

}  // namespace platform
