/*
 * Loads pictures, texts, sounds and data assets by path and keeps them in maps, so a repeated load
 * returns the same shared object. Failures differ by kind: a bad picture becomes a cached
 * placeholder, a missing sound is remembered as missing, and a failed text or data asset is not
 * kept, so the next call tries again. For pictures only the size is read here. The field readers
 * at the end bring paths found in JSON to the same loaders.
 */
#include "platform/media/Assets.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

namespace platform {
namespace {

// The number after `name="` (or name='), or 0.
float AttributeNumber(std::string_view tag, std::string_view name) {
    // Searching for width in `<svg stroke-width="2" width="64">` first hits the end of
    // stroke-width, which follows a dash and is passed over; the second hit gives 64.
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        // A whole attribute name: preceded by white space, followed by = and a quote.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // strtof needs a terminated string, which a view is not, so a short piece is copied. It
        // stops at the first character that is no number: "64px" gives 64.
        return std::strtof(std::string(tag.substr(i + 1, 32)).c_str(), nullptr);
    }
    return 0;
}

// The size of an SVG from its root tag: width and height, else the viewBox.
std::optional<Vector2> SvgSize(std::string_view text) {
    auto start = text.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    auto end = text.find('>', start);
    // Without a closing bracket only the first 400 characters count as the tag.
    std::string_view tag = text.substr(start, end == std::string_view::npos ? 400 : end - start);
    float w = AttributeNumber(tag, "width");
    float h = AttributeNumber(tag, "height");
    // A size is a finite positive number; "1e400" reads as infinity.
    auto usable = [](float v) { return v > 0 && std::isfinite(v); };
    // An absent attribute reads as 0, so one missing side is enough to fall through to the
    // viewBox.
    if (usable(w) && usable(h)) return Vector2{w, h};
    auto box = tag.find("viewBox");
    if (box == std::string_view::npos) return std::nullopt;
    auto quote = tag.find_first_of("\"'", box);
    if (quote == std::string_view::npos) return std::nullopt;
    std::string values(tag.substr(quote + 1, 80));
    // Both "0 0 120 80" and "0,0,120,80" are allowed; after this step one format reads either as
    // 120 by 80. The first two numbers are read only to reach the size.
    for (char& c : values)
        if (c == ',') c = ' ';
    float x = 0, y = 0;
    if (std::sscanf(values.c_str(), "%f %f %f %f", &x, &y, &w, &h) == 4 && usable(w) && usable(h))
        return Vector2{w, h};
    return std::nullopt;
}

// True when the SVG is whole: it ends with </svg> (white space after it
// allowed), or its root tag closes itself.
bool EndsWithSvgClose(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which a plain char may hold.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.ends_with("</svg>")) return true;
    const auto start = text.find("<svg");
    const auto end = start == std::string_view::npos ? start : text.find('>', start);
    // For "<svg/>" the bracket is at 5 and the slash at 4. `end` always lies after `start`, so the
    // index cannot go below zero.
    return end != std::string_view::npos && text[end - 1] == '/';
}

// Each byte is widened before its shift; as a plain int, a high first byte would run into the sign
// bit. The bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

}  // namespace

std::optional<Vector2> ReadPictureSize(std::string_view path, std::string_view bytes) {
    if (path.ends_with(".svg")) return SvgSize(bytes);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG starts with 8 signature bytes, then the 4-byte length and 4-byte type of the header
    // chunk, so width is at 16 and height at 20. Both need the 24 bytes tested here.
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), signature, 8) == 0) {
        auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
        // PNG allows 1 to 2^31-1 pixels a side; anything else is a broken header.
        constexpr std::uint32_t Largest = 0x7fffffff;
        if (w == 0 || h == 0 || w > Largest || h > Largest) return std::nullopt;
        return Vector2{float(w), float(h)};
    }
    return std::nullopt;
}

// The result is not null, even for a bad file: callers look at `missing`. The placeholder is
// cached too, so a bad path is read and logged once.
SpriteRef Assets::LoadSprite(std::string_view path) {
    if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::string(path);
    auto bytes = source->ReadAll(path);
    auto size = bytes ? ReadPictureSize(path, *bytes) : std::nullopt;
    // A cut SVG may keep its root tag whole, yet draws only part of itself (or nothing).
    const bool cut = size && path.ends_with(".svg") && !EndsWithSvgClose(*bytes);
    if (size && !cut) {
        sprite->nativeSize = *size;
    } else {
        sprite->missing = true;
        sprite->nativeSize = {64, 64};
        Log::Write(std::string(!bytes ? "missing picture: "
                               : cut  ? "truncated picture: "
                                      : "unreadable picture: ") +
                   std::string(path));
    }
    sprites.emplace(std::string(path), sprite);
    return sprite;
}

TextAssetRef Assets::LoadText(std::string_view path) {
    if (auto it = texts.find(path); it != texts.end()) return it->second;
    auto bytes = source->ReadAll(path);
    // Nothing is stored for a missing text, so a later call asks the source again.
    if (!bytes) return nullptr;
    auto text = std::make_shared<TextAsset>(TextAsset{std::string(path), std::move(*bytes)});
    texts.emplace(std::string(path), text);
    return text;
}

// The path carries no extension; the clip remembers both it and the file that was found.
AudioClipRef Assets::LoadClip(std::string_view resourcePath) {
    if (auto it = clips.find(resourcePath); it != clips.end()) return it->second;
    if (missingClips.count(resourcePath)) return nullptr;
    // A file still on its way (downloading) counts too: its clip plays once it is in.
    for (const bool later : {false, true}) {
        // Files already here are tried before those on their way, so a present .wav wins over an
        // .ogg still arriving. Within each round .ogg comes first.
        for (const char* extension : {".ogg", ".wav"}) {
            std::string file = std::string(resourcePath) + extension;
            if (later ? source->Arriving(file) : source->Exists(file)) {
                auto clip = std::make_shared<AudioClip>(AudioClip{std::string(resourcePath), file});
                clips.emplace(std::string(resourcePath), clip);
                return clip;
            }
        }
    }
    // Later calls for this path stop at the set above, without asking the source or logging again.
    missingClips.emplace(resourcePath);
    Log::Write("missing sound: " + std::string(resourcePath) + " (no .ogg or .wav)");
    return nullptr;
}

std::shared_ptr<const DataAsset> Assets::LoadDataAny(std::string_view path,
                                                     const TypeInfo& expected, std::string& error) {
    if (auto it = data.find(path); it != data.end()) {
        const DataAsset& loaded = *it->second;
        // A cached asset may have been loaded for another caller's type, so its actual type is
        // checked against `expected` each time.
        const TypeInfo* type = core->Service<TypeRegistry>().Find(typeid(loaded));
        if (type && type->IsA(expected)) return it->second;
        error = std::string(path) + ": not a " + expected.name;
        return nullptr;
    }
    const std::string file(path);
    auto text = source->ReadAll(path);
    if (!text) {
        error = file + ": missing data asset";
        return nullptr;
    }
    // The arguments turn exceptions off and allow comments in the file; bad text comes back as a
    // discarded value, tested next.
    auto json = nlohmann::json::parse(*text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) {
        error = file + ": not a valid JSON object";
        return nullptr;
    }
    if (!json.contains("type") || !json["type"].is_string()) {
        error = file + ": needs a \"type\" string";
        return nullptr;
    }
    std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = core->Service<TypeRegistry>().Find(typeName);
    // A registered type that has no way to create data is refused like an unknown one.
    if (!type || !type->createData) {
        error = file + ": unknown data type \"" + typeName + "\"";
        return nullptr;
    }
    // Checked before anything is created or read, so a wrong type costs no further work.
    if (!type->IsA(expected)) {
        error = file + ": a " + typeName + " where a " + expected.name + " is expected";
        return nullptr;
    }
    auto asset = type->createData();
    asset->assetPath = file;
    LoadContext ctx(*core, file, nullptr);
    ctx.typeName = typeName;
    // The order counts: fields are read first, then the deferred steps run, and only then the
    // type's checks, which see a filled object.
    if (!TypeRegistry::ReadObject(*type, type->fromData(asset.get()), json, ctx, {"type"}) ||
        !ctx.RunDeferred()) {
        error = ctx.Error();
        return nullptr;
    }
    for (const auto& check : type->checks) {
        check(type->fromData(asset.get()), ctx);
        if (ctx.Failed()) {
            error = ctx.Error();
            return nullptr;
        }
    }
    for (const auto& warning : ctx.Warnings()) Log::Write("Data warning: " + warning);
    // Stored last, so an asset that failed any step above is not handed to later callers.
    data.emplace(file, asset);
    return asset;
}

// The readers of picture, text and sound fields: the asset at the path the field gives.
bool FieldReader<SpriteRef>::Read(SpriteRef& out, const nlohmann::json& j, LoadContext& ctx) {
    std::optional<std::string> path;
    if (!detail::ReadAssetPath(path, j, ctx)) return false;
    // No path gives a null sprite. A path whose picture is missing still succeeds, with the
    // placeholder.
    out = path ? ctx.Core().Service<Assets>().LoadSprite(*path) : nullptr;
    return true;
}

bool FieldReader<TextAssetRef>::Read(TextAssetRef& out, const nlohmann::json& j, LoadContext& ctx) {
    std::optional<std::string> path;
    if (!detail::ReadAssetPath(path, j, ctx)) return false;
    out = path ? ctx.Core().Service<Assets>().LoadText(*path) : nullptr;
    // Unlike pictures, a text that was named but not found fails the load; no path at all is
    // accepted and leaves null.
    if (path && !out) return ctx.Fail("missing text asset \"" + *path + "\"");
    return true;
}

bool FieldReader<AudioClipRef>::Read(AudioClipRef& out, const nlohmann::json& j, LoadContext& ctx) {
    std::optional<std::string> path;
    if (!detail::ReadAssetPath(path, j, ctx)) return false;
    out = path ? ctx.Core().Service<Assets>().LoadClip(*path) : nullptr;
    // A sound still being downloaded does not fail here, as LoadClip already returns a clip for
    // it.
    if (path && !out) return ctx.Fail("no sound under \"" + *path + "\"");
    return true;
}

namespace detail {

// Data assets named in fields go through the same map as direct loads, so two fields with one path
// share one object.
std::shared_ptr<const DataAsset> ReadDataAsset(const std::string& path, const TypeInfo& expected,
                                               LoadContext& ctx, std::string& error) {
    return ctx.Core().Service<Assets>().LoadDataAny(path, expected, error);
}

}  // namespace detail

}  // namespace platform
