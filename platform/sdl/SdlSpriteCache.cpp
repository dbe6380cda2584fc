#include "platform/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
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

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Numbers separated by spaces or commas, each maybe in "px"; false on anything else.
bool Numbers(std::string_view text, std::vector<double>& out) {
    out.clear();
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && (Space(text[at]) || text[at] == ',')) ++at;
        if (at == text.size()) return true;
        std::size_t end = at;
        while (end < text.size() && !Space(text[end]) && text[end] != ',') ++end;
        std::string_view number = text.substr(at, end - at);
        if (number.ends_with("px")) number.remove_suffix(2);
        double value = 0;
        if (!platform::ParseWholeFloat(number, value)) return false;
        out.push_back(value);
        at = end;
    }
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

SdlSpriteCache::Entries::iterator SdlSpriteCache::Find(const Sprite& sprite, int width, int height,
                                                       SDL_Rect part) {
    if (frame > 0 && !held) workers.Hold(false);  // the first frame is shown
    if (sprite.missing || broken.count(sprite.path)) return textures.end();
    const bool svg = IsSvg(sprite.path);
    std::shared_ptr<const std::string> bytes;
    if (svg && part.w > 0 && part.h > 0 && !moving.count(sprite.path)) {
        if (auto at = parts.find(sprite.path); at == parts.end()) {
            bytes = Bytes(sprite.path);
            if (bytes && !CroppedSvg(*bytes, width, height, part).empty())
                parts.emplace(sprite.path, part);
            else
                moving.insert(sprite.path);  // drawn whole
        } else if (!SDL_RectEquals(&at->second, &part)) {
            moving.insert(sprite.path);
        }
    }
    if (!svg || part.w <= 0 || part.h <= 0 || moving.count(sprite.path)) part = {0, 0, 0, 0};
    Key key{sprite.path, svg ? width : 0, svg ? height : 0, part.x, part.y, part.w, part.h};
    auto it = textures.find(key);
    if (it == textures.end()) {
        if (width <= 0 || height <= 0) return textures.end();
        Entry entry;
        if (svg) {
            if (!bytes) bytes = Bytes(sprite.path);
            if (bytes && !bytes->empty()) {
                auto raster = std::make_shared<Raster>();
                entry.raster = raster;
                entry.part = part;
                entry.svg = bytes;
                entry.rasterWidth = width;
                entry.rasterHeight = height;
                if (part.w > 0) {
                    // A little more than the part: the loader's edge rows are not
                    // quite those of the whole picture, so they are not shown.
                    SDL_Rect drawn{std::max(0, part.x - PartMargin),
                                   std::max(0, part.y - PartMargin), 0, 0};
                    drawn.w = std::min(width, part.x + part.w + PartMargin) - drawn.x;
                    drawn.h = std::min(height, part.y + part.h + PartMargin) - drawn.y;
                    entry.svg = std::make_shared<const std::string>(
                        CroppedSvg(*bytes, width, height, drawn));
                    entry.rasterWidth = drawn.w;
                    entry.rasterHeight = drawn.h;
                    entry.inset = {part.x - drawn.x, part.y - drawn.y};
                }
                // A picture of a quarter of the window or more is made one at a
                // time: two at once (a talk tapped through) would hold both.
                int outputWidth = 0, outputHeight = 0;
                SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
                const bool big = static_cast<long>(entry.rasterWidth) * entry.rasterHeight * 4 >=
                                 static_cast<long>(outputWidth) * outputHeight;
                entry.job =
                    workers.Submit([this, text = entry.svg, raster, w = entry.rasterWidth,
                                    h = entry.rasterHeight] { *raster = MakeRaster(*text, w, h); },
                                   big);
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

SdlSpriteCache::Picture SdlSpriteCache::Get(const Sprite& sprite, int width, int height,
                                            SDL_Rect part) {
    auto it = Find(sprite, width, height, part);
    if (it == textures.end()) return {};
    Entry& entry = it->second;
    if (entry.job) {
        if (!entry.job->Done()) {
            const bool wait = waitForPictures && frame > 0;
            if (entry.preview && !wait)
                return {entry.preview.get(), width, height, entry.previewOpaque};
            if (auto old = standIns.find(sprite.path); old != standIns.end() && !wait) {
                old->second.lastUsed = frame;
                return StandInFor(old->second, width, height);
            }
            if (firstFramePreviews && frame == 0 &&
                !OnDisk(*entry.svg, entry.rasterWidth, entry.rasterHeight))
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
        // The stand-in goes first: its pixels are not held beside the raster and its texture.
        standIns.erase(sprite.path);
        if (!Complete(entry)) return Failed(it);
    }
    return entry.picture;
}

void SdlSpriteCache::Prepare(const Sprite& sprite, int width, int height, SDL_Rect part) {
    Find(sprite, width, height, part);
}

void SdlSpriteCache::Replace(const Sprite& old, const Sprite& now, int width, int height) {
    if (old.path == now.path || !IsSvg(old.path) || !IsSvg(now.path) || standIns.count(now.path))
        return;
    for (const auto& [key, entry] : textures)
        if (std::get<0>(key) == now.path && entry.texture) return;  // made already
    // Old was still coming in itself (a talk turned on twice quickly): what stands
    // in for it goes on standing in, and its raster, no longer wanted, is given back.
    if (auto shown = standIns.find(old.path); shown != standIns.end()) {
        StandIn moved = std::move(shown->second);
        moved.lastUsed = frame;
        standIns.erase(shown);
        standIns[now.path] = std::move(moved);
        for (auto it = textures.begin(); it != textures.end();) {
            const bool unwanted = std::get<0>(it->first) == old.path &&
                                  std::get<1>(it->first) == width &&
                                  std::get<2>(it->first) == height && !it->second.texture &&
                                  it->second.lastUsed != frame;
            it = unwanted ? textures.erase(it) : std::next(it);
        }
        return;
    }
    for (auto it = textures.begin(); it != textures.end(); ++it) {
        if (std::get<0>(it->first) != old.path || std::get<1>(it->first) != width ||
            std::get<2>(it->first) != height || !it->second.texture || it->second.lastUsed == frame)
            continue;
        standIns[now.path] = {std::move(it->second.texture), it->second.picture, width, height,
                              frame};
        textures.erase(it);
        return;
    }
}

bool SdlSpriteCache::Complete(Entry& entry) {
    Raster& raster = *entry.raster;
    if (raster.surface) entry.texture = MakeTexture(*raster.surface);
    if (!entry.texture) return false;
    entry.picture = {
        entry.texture.get(), raster.surface->w, raster.surface->h, raster.opaque, false,
        entry.part};
    if (entry.part.w > 0)
        entry.picture.source = {entry.inset.x, entry.inset.y,
                                std::min(entry.part.w, raster.surface->w - entry.inset.x),
                                std::min(entry.part.h, raster.surface->h - entry.inset.y)};
    uploaded += static_cast<std::size_t>(raster.surface->h) *
                static_cast<std::size_t>(raster.surface->pitch);
    entry.job.reset();
    entry.raster.reset();
    entry.svg.reset();
    entry.preview.reset();
    return true;
}

bool SdlSpriteCache::OnDisk(const std::string& svg, int width, int height) {
    return disk && disk->Contains(DiskName(svg, width, height));
}

SdlSpriteCache::Picture SdlSpriteCache::Preview(const Sprite& sprite, Entry& entry, int width,
                                                int height) {
    const std::shared_ptr<const std::string> bytes = Bytes(sprite.path);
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

std::shared_ptr<const std::string> SdlSpriteCache::Bytes(const std::string& path) {
    if (auto it = files.find(path); it != files.end())
        if (auto text = it->second.lock()) return text;
    auto bytes = assets->ReadAll(path);
    if (!bytes) return nullptr;
    auto text = std::make_shared<const std::string>(std::move(*bytes));
    files.insert_or_assign(path, text);
    return text;
}

std::string SdlSpriteCache::CroppedSvg(const std::string& svg, int width, int height,
                                       SDL_Rect part) {
    // The root element, its attributes read with their quotes.
    std::size_t open = svg.find("<svg");
    while (open != std::string::npos && open + 4 < svg.size() && !Space(svg[open + 4]))
        open = svg.find("<svg", open + 4);
    if (open == std::string::npos || width <= 0 || height <= 0) return {};
    struct Attribute {
        std::size_t from, to;  // in `svg`, the leading space included
        std::string_view name, value;
    };
    std::vector<Attribute> attributes;
    std::size_t at = open + 4, close = std::string::npos;
    while (at < svg.size()) {
        const std::size_t from = at;
        while (at < svg.size() && Space(svg[at])) ++at;
        if (at < svg.size() && (svg[at] == '>' || svg[at] == '/')) {
            close = at;
            break;
        }
        const std::size_t nameStart = at;
        while (at < svg.size() && svg[at] != '=' && !Space(svg[at]) && svg[at] != '>') ++at;
        const std::string_view name(svg.data() + nameStart, at - nameStart);
        while (at < svg.size() && Space(svg[at])) ++at;
        if (at >= svg.size() || svg[at] != '=' || name.empty()) return {};
        ++at;
        while (at < svg.size() && Space(svg[at])) ++at;
        if (at >= svg.size() || (svg[at] != '"' && svg[at] != '\'')) return {};
        const std::size_t end = svg.find(svg[at], at + 1);
        if (end == std::string::npos) return {};
        attributes.push_back(
            {from, end + 1, name, std::string_view(svg.data() + at + 1, end - at - 1)});
        at = end + 1;
    }
    if (close == std::string::npos) return {};
    std::vector<double> box, w, h;
    bool hasBox = false, hasWidth = false, hasHeight = false;
    for (const Attribute& a : attributes) {
        // Another alignment than the usual centred fit would need its own arithmetic.
        if (a.name == "preserveAspectRatio") return {};
        if (a.name == "viewBox" && !(hasBox = Numbers(a.value, box) && box.size() == 4)) return {};
        if (a.name == "width" && !(hasWidth = Numbers(a.value, w) && w.size() == 1)) return {};
        if (a.name == "height" && !(hasHeight = Numbers(a.value, h) && h.size() == 1)) return {};
    }
    // Without a viewBox the loader strokes a little differently once one is added.
    if (!hasBox) return {};
    const double imageWidth = hasWidth ? w[0] : box[2], imageHeight = hasHeight ? h[0] : box[3];
    if (box[2] <= 0 || box[3] <= 0 || imageWidth <= 0 || imageHeight <= 0) return {};
    // The viewBox scaled alike both ways into the picture's size (s): one of
    // another shape is fitted differently by different loaders.
    const double s = imageWidth / box[2];
    if (std::abs(imageHeight / box[3] - s) > 1e-4 * s) return {};
    // That size fitted into the pixels asked for (r), as the loader does.
    const double r = std::min(width / imageWidth, height / imageHeight);
    const double partWidth = part.w / r, partHeight = part.h / r;
    std::string out = svg.substr(0, open + 4);
    out += " width=\"" + platform::FormatShortest(partWidth) + "\" height=\"" +
           platform::FormatShortest(partHeight) + "\" viewBox=\"" +
           platform::FormatShortest(box[0] + part.x / r / s) + " " +
           platform::FormatShortest(box[1] + part.y / r / s) + " " +
           platform::FormatShortest(partWidth / s) + " " +
           platform::FormatShortest(partHeight / s) + "\"";
    std::size_t copied = open + 4;
    for (const Attribute& a : attributes) {
        if (a.name != "viewBox" && a.name != "width" && a.name != "height") continue;
        out.append(svg, copied, a.from - copied);
        copied = a.to;
    }
    out.append(svg, copied, std::string::npos);
    return out;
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
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN && Opaque(*drawn) &&
            drawn->format->format == SDL_PIXELFORMAT_RGBA32) {
            // Turned in place (red and blue change places): no second copy of the picture.
            for (int y = 0; y < drawn->h; ++y) {
                Uint8* p = static_cast<Uint8*>(drawn->pixels) +
                           static_cast<std::ptrdiff_t>(y) * drawn->pitch;
                for (int x = 0; x < drawn->w; ++x, p += 4) std::swap(p[0], p[2]);
            }
            raster.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(
                drawn->pixels, drawn->w, drawn->h, 32, drawn->pitch, SDL_PIXELFORMAT_RGB888));
            raster.pixels = std::move(drawn);
        } else if (Opaque(*drawn) && drawn->format->format != SDL_PIXELFORMAT_RGB888) {
            raster.surface.reset(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGB888, 0));
        } else {
            raster.surface = std::move(drawn);
        }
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
    // A PNG is decoded once; its bytes are not needed again.
    const auto bytes = assets->ReadAll(sprite.path);
    if (!bytes || bytes->empty()) return entry;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SurfaceHandle surface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!surface) return entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!entry.texture) return entry;
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.picture = {entry.texture.get(), surface->w, surface->h, Opaque(*surface)};
    return entry;
}

void SdlSpriteCache::DropRasters() {
    parts.clear();
    moving.clear();
    for (auto it = textures.begin(); it != textures.end();) {
        if (std::get<1>(it->first) == 0) {
            ++it;
            continue;
        }
        if (it->second.texture)
            standIns[std::get<0>(it->first)] = {std::move(it->second.texture), it->second.picture,
                                                std::get<1>(it->first), std::get<2>(it->first),
                                                frame};
        it = textures.erase(it);
    }
}

SdlSpriteCache::Picture SdlSpriteCache::StandInFor(const StandIn& old, int width,
                                                   int height) const {
    // Where the old raster lay in the picture, at the new size.
    const double x = static_cast<double>(width) / old.width;
    const double y = static_cast<double>(height) / old.height;
    const SDL_Rect covered =
        old.picture.part.w > 0 ? old.picture.part : SDL_Rect{0, 0, old.width, old.height};
    Picture shown = old.picture;
    shown.texture = old.texture.get();
    shown.width = width;
    shown.height = height;
    shown.part = {static_cast<int>(std::lround(covered.x * x)),
                  static_cast<int>(std::lround(covered.y * y)),
                  std::max(1, static_cast<int>(std::lround(covered.w * x))),
                  std::max(1, static_cast<int>(std::lround(covered.h * y)))};
    if (old.picture.part.w <= 0) shown.source = {0, 0, old.picture.width, old.picture.height};
    return shown;
}

void SdlSpriteCache::GiveBackAskedThisFrame() {
    std::erase_if(textures, [&](const auto& item) { return item.second.lastUsed == frame; });
    std::erase_if(standIns, [&](const auto& item) { return item.second.lastUsed == frame; });
}

void SdlSpriteCache::EndFrame(bool dropUnused) {
    ++frame;
    uploaded = 0;
    // A picture left for this frame asks for it to be drawn.
    if (leftOver) finished.fetch_add(1, std::memory_order_release);
    leftOver = false;
    if (frame % 30 != 0 && !dropUnused) return;
    std::erase_if(files, [](const auto& file) { return file.second.expired(); });
    const std::uint64_t keep = dropUnused ? 1 : KeepFrames;
    // Stand-ins are not kept past another room, nor long after their picture came.
    for (auto it = standIns.begin(); it != standIns.end();) {
        if (dropUnused || frame - it->second.lastUsed > keep)
            it = standIns.erase(it);
        else
            ++it;
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > keep)
            it = textures.erase(it);
        else
            ++it;
    }
}

}  // namespace platform
