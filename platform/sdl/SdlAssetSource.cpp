#include "platform/sdl/SdlAssetSource.h"

#include <SDL.h>

#include <filesystem>

namespace platform {

std::optional<std::string> SdlAssetSource::ReadAll(std::string_view path) {
    SDL_RWops* file = SDL_RWFromFile(FullPath(path).c_str(), "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    const Sint64 size = SDL_RWsize(file);
    bool ok = size >= 0;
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
    // fopen succeeds on a folder; an asset is a file.
    std::error_code ec;
    if (std::filesystem::is_directory(full, ec)) return false;
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

}  // namespace platform
