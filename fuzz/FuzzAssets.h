#pragma once

// The world the asset fuzz targets load into: one engine with the game's
// types over the real assets, with the fuzz input served in memory under a
// path of its own. Built once per process; the log is silenced.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/io/AssetSource.h"
#include "platform/media/Assets.h"

#ifndef ASSETS_DIR
#define ASSETS_DIR "assets"
#endif

namespace fuzz {

// The real assets folder, with some files replaced by bytes in memory.
class OverlaySource : public platform::FolderAssetSource {
public:
    using FolderAssetSource::FolderAssetSource;
    std::map<std::string, std::string, std::less<>> served;

    std::optional<std::string> ReadAll(std::string_view path) override {
        if (auto it = served.find(path); it != served.end()) return it->second;
        return FolderAssetSource::ReadAll(path);
    }
    bool Exists(std::string_view path) override {
        return served.count(path) > 0 || FolderAssetSource::Exists(path);
    }
};

class World {
public:
    World() {
        platform::Log::SetSink([](std::string_view) {});
        auto source = std::make_unique<OverlaySource>(ASSETS_DIR);
        overlay = source.get();
        platform::EngineServices services;
        services.assets = std::move(source);
        engine = std::make_unique<platform::Engine>(std::move(services));
        RegisterGameTypes(engine->Types());
        fallback = engine->Types().Find("ItemDataList");
    }
    platform::Engine& Engine() { return *engine; }
    void Serve(const std::string& path, std::string bytes) {
        overlay->served[path] = std::move(bytes);
    }
    void Forget(const std::string& path) { overlay->served.erase(path); }

    // Loads `path` as a data asset of the type it names (or, when it names
    // none the game knows, as the first data type there is), with a fresh
    // cache so every input is read anew.
    void LoadAnyData(const std::string& path, std::string& error) {
        platform::Assets assets(*overlay, *engine);
        const platform::TypeInfo* expected = nullptr;
        auto json = nlohmann::json::parse(overlay->served[path], nullptr, false, true);
        if (json.is_object() && json.contains("type") && json["type"].is_string())
            expected = engine->Types().Find(json["type"].get<std::string>());
        if (!expected || !expected->createData) expected = fallback;
        if (!expected) return;
        assets.LoadDataAny(path, *expected, error);
    }

private:
    OverlaySource* overlay;  // owned by the engine
    std::unique_ptr<platform::Engine> engine;
    const platform::TypeInfo* fallback = nullptr;
};

inline World& TheWorld() {
    static World world;
    return world;
}

}  // namespace fuzz
