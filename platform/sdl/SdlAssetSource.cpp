#include "platform/sdl/SdlAssetSource.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>

#include "platform/io/Files.h"
#include "platform/sdl/BrowserPage.h"

namespace platform {
namespace {

// Seeks to each piece asked for: pieces come in order, so this seldom moves.
class RWopsReader : public AssetReader {
public:
    RWopsReader(SDL_RWops* opened, std::uint64_t bytes) : file(opened), size(bytes) {}
    RWopsReader(const RWopsReader&) = delete;
    RWopsReader& operator=(const RWopsReader&) = delete;
    ~RWopsReader() override { SDL_RWclose(file); }
    std::uint64_t Size() const override { return size; }
    std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count) override {
        if (offset != position) {
            if (SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return 0;
            position = offset;
        }
        std::size_t done = 0;
        while (done < count) {
            const std::size_t got =
                SDL_RWread(file, static_cast<char*>(into) + done, 1, count - done);
            if (got == 0) break;
            done += got;
        }
        position += done;
        return done;
    }

private:
    SDL_RWops* file;
    std::uint64_t size;
    std::uint64_t position = 0;
};

bool OnDisk(const std::string& full) {
    std::error_code ec;
    return std::filesystem::symlink_status(full, ec).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

std::optional<std::string> SdlAssetSource::ReadAll(std::string_view path) {
    const std::string full = FullPath(path);
    // A file on disk gets the checked reader (regular files only, no blocking
    // open); SDL_RWops is for what the file system cannot see, an APK's assets.
    if (OnDisk(full)) return ReadRegularFile(full, SizeCap(path));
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

std::unique_ptr<AssetReader> SdlAssetSource::OpenReader(std::string_view path) {
    const std::string full = FullPath(path);
    if (OnDisk(full)) return OpenRegularFile(full, SizeCap(path));
    SDL_RWops* file = SDL_RWFromFile(full.c_str(), "rb");
    if (!file) return nullptr;
    const Sint64 size = SDL_RWsize(file);
    if (size < 0 || static_cast<std::uint64_t>(size) > SizeCap(path)) {
        SDL_RWclose(file);
        return nullptr;
    }
    return std::make_unique<RWopsReader>(file, static_cast<std::uint64_t>(size));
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
