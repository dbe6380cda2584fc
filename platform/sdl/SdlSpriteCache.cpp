#include "platform/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/media/PixelPack.h"

namespace platform {
namespace {
// About a second unused: a room left behind gives its pictures back soon (they
// come back from the disk folder, not from the SVG, when it is set).
constexpr std::uint64_t KeepFrames = 60;
// A first frame's stand-in is drawn at this fraction of the size, and stretched.
constexpr int PreviewDivisor = 8;
// Pixels a frame turns from finished rasters into textures, when it does not wait.
constexpr std::size_t UploadBytesPerFrame = 4u << 20;

bool IsSvg(const std::string& path) {
    return path.ends_with(".svg") || path.ends_with(".SVG");
}

// Two workers where the machine has the cores: a room's pictures come in
// parallel while the main thread keeps the frames going.
int WorkerThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 2);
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

// At least 98% of the pixels opaque (four bytes a pixel, alpha in the top byte of ABGR/ARGB).
bool MostlyOpaque(SDL_Surface& surface) {
    if (!surface.format->Amask) return true;
    if (surface.format->BytesPerPixel != 4) return false;
    const Uint32 mask = surface.format->Amask;
    std::size_t clear = 0;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) clear += (row[x] & mask) != mask;
    }
    return clear * 50 <= static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h);
}

SurfaceHandle DrawSvg(const std::string& bytes, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SurfaceHandle drawn(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return drawn;
}
}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer& target, AssetSource& source)
    : renderer(&target), assets(&source), workers(WorkerThreads()) {
    eventType = SDL_RegisterEvents(1);
    workers.SetOnDone([this] {
        finished.fetch_add(1, std::memory_order_release);
        if (eventType == static_cast<Uint32>(-1)) return;
        SDL_Event event{};
        event.type = eventType;
        SDL_PushEvent(&event);
    });
}

SdlSpriteCache::~SdlSpriteCache() = default;

void SdlSpriteCache::SetFirstFramePreviews(bool previews) {
    firstFramePreviews = previews;
    workers.Hold(previews && frame == 0);
}

SdlSpriteCache::Entries::iterator SdlSpriteCache::Find(const Sprite& sprite, int width,
                                                       int height) {
    if (frame > 0) workers.Hold(false);  // the first frame is shown
    if (sprite.missing || broken.count(sprite.path)) return textures.end();
    const bool svg = IsSvg(sprite.path);
    std::tuple<std::string, int, int> key{sprite.path, svg ? width : 0, svg ? height : 0};
    auto it = textures.find(key);
    if (it == textures.end()) {
        if (width <= 0 || height <= 0) return textures.end();
        Entry entry;
        if (svg) {
            const std::string* bytes = Bytes(sprite.path);
            if (bytes && !bytes->empty()) {
                auto raster = std::make_shared<Raster>();
                entry.raster = raster;
                entry.job = workers.Submit([this, bytes, raster, width, height] {
                    *raster = MakeRaster(*bytes, width, height);
                });
            }
        } else {
            entry = LoadPng(sprite);
        }
        if (!entry.texture && !entry.job) {
            broken.insert(sprite.path);
            Log::Write("missing picture: " + sprite.path);
            return textures.end();
        }
        it = textures.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame;
    return it;
}

SdlSpriteCache::Picture SdlSpriteCache::Failed(Entries::iterator entry) {
    const std::string path = std::get<0>(entry->first);
    textures.erase(entry);
    broken.insert(path);
    Log::Write("missing picture: " + path);
    return {};
}

SdlSpriteCache::Picture SdlSpriteCache::Get(const Sprite& sprite, int width, int height) {
    auto it = Find(sprite, width, height);
    if (it == textures.end()) return {};
    Entry& entry = it->second;
    if (entry.job) {
        if (!entry.job->Done()) {
            const bool wait = waitForPictures && frame > 0;
            if (entry.preview && !wait)
                return {entry.preview.get(), width, height, entry.previewOpaque};
            if (firstFramePreviews && frame == 0 && !OnDisk(sprite, width, height))
                return Preview(sprite, entry, width, height);
            if (!waitForPictures && frame > 0) return {nullptr, 0, 0, false, true};
            workers.Finish(*entry.job);
        } else if (!waitForPictures && frame > 0 && uploaded >= UploadBytesPerFrame) {
            // Turning rasters into textures costs a copy of each: a frame that has
            // had its share leaves the rest for the next, so no frame takes them all.
            leftOver = true;
            if (entry.preview) return {entry.preview.get(), width, height, entry.previewOpaque};
            return {nullptr, 0, 0, false, true};
        }
        if (!Complete(entry)) return Failed(it);
    }
    return entry.picture;
}

void SdlSpriteCache::Prepare(const Sprite& sprite, int width, int height) {
    Find(sprite, width, height);
}

bool SdlSpriteCache::Complete(Entry& entry) {
    Raster& raster = *entry.raster;
    if (raster.surface) entry.texture = MakeTexture(*raster.surface);
    if (!entry.texture) return false;
    entry.picture = {entry.texture.get(), raster.surface->w, raster.surface->h, raster.opaque};
    uploaded += static_cast<std::size_t>(raster.surface->h) *
                static_cast<std::size_t>(raster.surface->pitch);
    entry.job.reset();
    entry.raster.reset();
    entry.preview.reset();
    return true;
}

bool SdlSpriteCache::OnDisk(const Sprite& sprite, int width, int height) {
    const std::string* bytes = Bytes(sprite.path);
    return disk && bytes && disk->Contains(DiskName(*bytes, width, height));
}

SdlSpriteCache::Picture SdlSpriteCache::Preview(const Sprite& sprite, Entry& entry, int width,
                                                int height) {
    const std::string* bytes = Bytes(sprite.path);
    SurfaceHandle small = bytes ? DrawSvg(*bytes, std::max(1, width / PreviewDivisor),
                                          std::max(1, height / PreviewDivisor))
                                : nullptr;
    // Nearly opaque (a backdrop, its edges soft at this size) counts as opaque: in
    // the screen's format it is stretched by a plain copy, not blended pixel by pixel.
    entry.previewOpaque = small && MostlyOpaque(*small);
    if (small && entry.previewOpaque)
        small.reset(SDL_ConvertSurfaceFormat(small.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (small) entry.preview = MakeTexture(*small);
    if (!entry.preview) return {nullptr, 0, 0, false, true};
    // Blocky rather than smooth: stretching it smoothly would cost the frame more than drawing it.
    SDL_SetTextureScaleMode(entry.preview.get(), SDL_ScaleModeNearest);
    return {entry.preview.get(), width, height, entry.previewOpaque};
}

TextureHandle SdlSpriteCache::MakeTexture(SDL_Surface& surface) const {
    TextureHandle texture(SDL_CreateTexture(renderer, surface.format->format,
                                            SDL_TEXTUREACCESS_STATIC, surface.w, surface.h));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, surface.pixels, surface.pitch) != 0)
        texture.reset(SDL_CreateTextureFromSurface(renderer, &surface));
    if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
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

SdlSpriteCache::Raster SdlSpriteCache::MakeRaster(const std::string& svg, int width,
                                                  int height) const {
    Raster raster;
    const std::string name = disk ? DiskName(svg, width, height) : std::string();
    if (disk) raster.surface = ReadRaster(name);
    if (!raster.surface) {
        SurfaceHandle drawn = DrawSvg(svg, width, height);
        if (!drawn) return raster;
        ++rasterised;
        // An opaque picture in the screen's own format, so copying it converts no
        // pixel; one with transparency as the loader made it (blending stays the same).
        if (Opaque(*drawn) && drawn->format->format != SDL_PIXELFORMAT_RGB888)
            raster.surface.reset(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGB888, 0));
        else
            raster.surface = std::move(drawn);
        if (!raster.surface) return raster;
        if (disk) WriteRaster(name, *raster.surface);
    }
    raster.opaque = Opaque(*raster.surface);
    return raster;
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

SdlSpriteCache::Entry SdlSpriteCache::LoadPng(const Sprite& sprite) {
    Entry entry;
    const std::string* bytes = Bytes(sprite.path);
    if (!bytes || bytes->empty()) return entry;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfaceHandle surface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    // A PNG is decoded once; its bytes are not needed again.
    files.erase(sprite.path);
    if (!surface) return entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!entry.texture) return entry;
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

void SdlSpriteCache::EndFrame(bool dropUnused) {
    ++frame;
    uploaded = 0;
    // A picture left for this frame asks for it to be drawn.
    if (leftOver) finished.fetch_add(1, std::memory_order_release);
    leftOver = false;
    if (frame % 30 != 0 && !dropUnused) return;
    const std::uint64_t keep = dropUnused ? 1 : KeepFrames;
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > keep)
            it = textures.erase(it);
        else
            ++it;
    }
}

}  // namespace platform
