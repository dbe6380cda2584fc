#include "platform/sdl/SdlAssetSource.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>

#include "platform/io/Files.h"
#include "platform/sdl/BrowserPage.h"

namespace platform {

std::optional<std::string> SdlAssetSource::ReadAll(std::string_view path) {
    const std::string full = FullPath(path);
    // A file on disk gets the checked reader (regular files only, no blocking
    // open); SDL_RWops is for what the file system cannot see, an APK's assets.
    std::error_code ec;
    if (std::filesystem::symlink_status(full, ec).type() != std::filesystem::file_type::not_found)
        return ReadRegularFile(full, SizeCap(path));
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    const Sint64 size = SDL_RWsize(file);
    bool ok = size >= 0 && static_cast<std::uint64_t>(size) <= SizeCap(path);
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            std::size_t got = SDL_RWread(file, bytes.data() + done, 1, bytes.size() - done);
            if (got == 0) break;
            done += got;
        }
        ok = done == bytes.size();
    }
    SDL_RWclose(file);
    if (!ok) return std::nullopt;
    return bytes;
}

bool SdlAssetSource::Exists(std::string_view path) {
    const std::string full = FullPath(path);
    // On disk an asset is a regular file (fopen would take a folder, and wait on a FIFO).
    std::error_code ec;
    const auto status = std::filesystem::status(full, ec);
    if (status.type() != std::filesystem::file_type::not_found)
        return status.type() == std::filesystem::file_type::regular;
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

bool SdlAssetSource::Arriving(std::string_view path) {
    return AssetArrivingInBrowser(path);
}

}  // namespace platform
