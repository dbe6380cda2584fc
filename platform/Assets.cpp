/*
 * Loads pictures, texts, sound clips and JSON data assets by path and shares each loaded one
 * through a cache per kind. A load looks in its cache first, then asks `source`, and stores what
 * it built, so later callers get the same object. The kinds differ on failure: a sprite comes back
 * as a placeholder, a text or clip as null, and a data asset as null with a reason in `error`.
 */
#include "platform/Assets.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/Log.h"
#include "platform/TypeBuilder.h"

namespace platform {
namespace {

// Reads the size from the opening tag only, so the width of an inner shape is not mistaken for the
// picture's.
std::optional<Vector2> SvgSize(std::string_view text) {
    auto start = text.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    auto end = text.find('>', start);
    // An unclosed tag is searched for at most 400 characters; substr cuts that to what the text
    // has left.
    std::string tag(text.substr(start, end == std::string_view::npos ? 400 : end - start));
    std::smatch m;
    float w = 0, h = 0;
    // The leading \s keeps `stroke-width` from matching as `width`.
    if (std::regex_search(tag, m, std::regex(R"(\swidth\s*=\s*["']([0-9.]+))")))
        w = std::stof(m[1]);
    if (std::regex_search(tag, m, std::regex(R"(\sheight\s*=\s*["']([0-9.]+))")))
        h = std::stof(m[1]);
    if (w > 0 && h > 0) return Vector2{w, h};
    // Used when width or height is absent or zero: viewBox="0 0 24 48" gives 24 by 48, its third
    // and fourth numbers.
    if (std::regex_search(tag, m,
                          std::regex(R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))")))
        return Vector2{std::stof(m[1]), std::stof(m[2])};
    return std::nullopt;
}

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would overflow
// a signed int. The bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

}  // namespace

TypeRegistry& TypesOf(Engine& engine) { return engine.Types(); }

// SVG is chosen by the file ending, PNG by its signature whatever the path says; other formats
// give no size.
std::optional<Vector2> ReadPictureSize(std::string_view path, std::string_view bytes) {
    if (path.ends_with(".svg")) return SvgSize(bytes);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG has 8 signature bytes, then the length and name of its first chunk, then width at byte
    // 16 and height at byte 20, so 24 bytes are enough.
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), signature, 8) == 0) {
        auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        return Vector2{float(BigEndian32(p + 16)), float(BigEndian32(p + 20))};
    }
    return std::nullopt;
}

// Never returns null: an absent or unreadable picture becomes a 64 by 64 sprite marked `missing`.
// That one is cached too, so the log gets one line per path.
SpriteRef Assets::LoadSprite(std::string_view path) {
    if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::string(path);
    auto bytes = source->ReadAll(path);
    auto size = bytes ? ReadPictureSize(path, *bytes) : std::nullopt;
    if (size) {
        sprite->nativeSize = *size;
    } else {
        sprite->missing = true;
        sprite->nativeSize = {64, 64};
        Log::Write("missing picture: " + std::string(path));
    }
    sprites.emplace(std::string(path), sprite);
    return sprite;
}

TextAssetRef Assets::LoadText(std::string_view path) {
    if (auto it = texts.find(path); it != texts.end()) return it->second;
    auto bytes = source->ReadAll(path);
    // A failed read is not remembered, so the next call asks the source again.
    if (!bytes) return nullptr;
    auto text = std::make_shared<TextAsset>(TextAsset{std::string(path), std::move(*bytes)});
    texts.emplace(std::string(path), text);
    return text;
}

// The path comes without an extension; .ogg wins when both files exist. Only existence is tested
// here, and the clip keeps the file's name instead of its bytes.
AudioClipRef Assets::LoadClip(std::string_view resourcePath) {
    if (auto it = clips.find(resourcePath); it != clips.end()) return it->second;
    if (missingClips.count(resourcePath)) return nullptr;
    for (const char* extension : {".ogg", ".wav"}) {
        std::string file = std::string(resourcePath) + extension;
        if (source->Exists(file)) {
            auto clip = std::make_shared<AudioClip>(AudioClip{std::string(resourcePath), file});
            clips.emplace(std::string(resourcePath), clip);
            return clip;
        }
    }
    // Remembering the miss spares later calls the two existence tests, but a file added afterwards
    // is not noticed.
    missingClips.emplace(resourcePath);
    return nullptr;
}

// Checks run from cheap to costly: JSON form, type name, expected type, fields, then the type's
// own checks. The first failure fills `error` and returns null.
std::shared_ptr<const DataAsset> Assets::LoadDataAny(std::string_view path,
                                                     const TypeInfo& expected, std::string& error) {
    if (auto it = data.find(path); it != data.end()) {
        // The same path may be asked for as different types, so a cached asset is tested again by
        // its real class; a derived type passes for its base.
        const TypeInfo* type = engine->Types().Find(typeid(*it->second));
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
    // The flags turn parse exceptions off, giving a discarded value on bad input, and let the file
    // contain comments.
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
    const TypeInfo* type = engine->Types().Find(typeName);
    if (!type || !type->createData) {
        error = file + ": unknown data type \"" + typeName + "\"";
        return nullptr;
    }
    if (!type->IsA(expected)) {
        error = file + ": a " + typeName + " where a " + expected.name + " is expected";
        return nullptr;
    }
    auto asset = type->createData();
    asset->assetPath = file;
    LoadContext ctx(*engine, file, nullptr);
    ctx.typeName = typeName;
    if (!TypeRegistry::ReadObject(*type, type->fromData(asset.get()), json, ctx, {"type"}) || !ctx.RunDeferred()) {
        error = ctx.Error();
        return nullptr;
    }
    // These run after the fields and the deferred work, so they see the finished asset.
    for (const auto& check : type->checks) {
        check(type->fromData(asset.get()), ctx);
        if (ctx.Failed()) {
            error = ctx.Error();
            return nullptr;
        }
    }
    for (const auto& warning : ctx.Warnings()) Log::Write("Data warning: " + warning);
    // Stored only after every check has passed, so a broken asset never enters the cache and a
    // later call reads the file afresh.
    data.emplace(file, asset);
    return asset;
}

}  // namespace platform
