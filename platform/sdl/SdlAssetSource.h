#pragma once

#include <string>

#include "platform/AssetSource.h"

namespace platform {

// Reads assets through SDL_RWops, so the same code reads a folder on desktop
// and the APK's assets on Android (where `root` is empty and paths are relative).
class SdlAssetSource : public AssetSource {
public:
    explicit SdlAssetSource(std::string root) : root(std::move(root)) {}
    std::optional<std::string> ReadAll(std::string_view path) override;
    bool Exists(std::string_view path) override;
    // Lists with std::filesystem: works on desktop only (an APK cannot be listed).
    std::vector<std::string> List(std::string_view folder, std::string_view suffix) override;
    std::string FullPath(std::string_view path) override;
    const std::string& Root() const { return root; }

private:
    std::string root;
};

}  // namespace platform
