#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/EngineCore.h"
#include "platform/data/TextAsset.h"
#include "platform/data/TypeRegistry.h"
#include "platform/io/AssetSource.h"
#include "platform/media/AudioDevice.h"
#include "platform/world/Sprite.h"

namespace platform {

// Loads assets once and shares them by reference.
class Assets {
public:
    Assets(AssetSource& files, EngineCore& owner) : source(&files), core(&owner) {}

    AssetSource& Source() { return *source; }

    // Never empty: a missing or broken picture gives a placeholder sprite and
    // logs its path once.
    SpriteRef LoadSprite(std::string_view path);
    // Nothing when the file is absent.
    TextAssetRef LoadText(std::string_view path);
    // The clip stored under a resource path ("Music/SE/sound_Click" finds
    // Music/SE/sound_Click.ogg or .wav), or nothing.
    AudioClipRef LoadClip(std::string_view resourcePath);

    // A data asset (assets/data/*.json whose "type" is T or a type derived from it).
    template <class T>
    std::shared_ptr<const T> LoadData(std::string_view path, std::string& error) {
        const TypeInfo* expected = core->Service<TypeRegistry>().template Find<T>();
        if (!expected) {
            error = std::string(path) + ": data type is not registered";
            return nullptr;
        }
        auto any = LoadDataAny(path, *expected, error);
        auto typed = std::dynamic_pointer_cast<const T>(any);
        if (any && !typed) error = std::string(path) + ": not a " + expected->name;
        return typed;
    }
    std::shared_ptr<const DataAsset> LoadDataAny(std::string_view path, const TypeInfo& expected,
                                                 std::string& error);

private:
    AssetSource* source;
    EngineCore* core;
    std::map<std::string, SpriteRef, std::less<>> sprites;
    std::map<std::string, TextAssetRef, std::less<>> texts;
    std::map<std::string, AudioClipRef, std::less<>> clips;
    std::set<std::string, std::less<>> missingClips;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> data;
};

// The size of a picture from its header: SVG width/height (or viewBox), PNG IHDR.
std::optional<Vector2> ReadPictureSize(std::string_view path, std::string_view bytes);

}  // namespace platform
