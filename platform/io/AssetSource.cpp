/*
 * Serves assets by path, whole or through a reader, with a size cap picked from the extension.
 * FolderAssetSource turns the path into a file-system path with FullPath and hands it, with the
 * cap, to the regular-file functions. The base OpenReader is built on the virtual ReadAll.
 */
#include "platform/io/AssetSource.h"

#include <algorithm>
#include <filesystem>

#include "platform/io/Files.h"

namespace platform {

// The endings are compared with case: "a.png" may reach 64 MiB, "a.PNG" gets the 16 MiB of the
// last line.
std::size_t AssetSource::SizeCap(std::string_view path) {
    constexpr std::size_t MiB = 1u << 20;
    if (path.ends_with(".ogv")) return 512 * MiB;
    if (path.ends_with(".ogg") || path.ends_with(".wav") || path.ends_with(".png") ||
        path.ends_with(".otf") || path.ends_with(".ttf"))
        return 64 * MiB;
    // Scene files, data assets, pictures in SVG, dialogue, replays.
    return 16 * MiB;
}

std::unique_ptr<AssetReader> AssetSource::OpenReader(std::string_view path) {
    auto bytes = ReadAll(path);
    if (!bytes) return nullptr;
    return std::make_unique<MemoryAssetReader<std::string>>(std::move(*bytes));
}

std::unique_ptr<AssetReader> FolderAssetSource::OpenReader(std::string_view path) {
    return OpenRegularFile(FullPath(path), SizeCap(path));
}

std::optional<std::string> FolderAssetSource::ReadAll(std::string_view path) {
    return ReadRegularFile(FullPath(path), SizeCap(path));
}

bool FolderAssetSource::Exists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(path), ec);
}

std::vector<std::string> FolderAssetSource::List(std::string_view folder, std::string_view suffix) {
    std::vector<std::string> found;
    std::error_code ec;
    // With `ec` given, a folder that cannot be opened yields no entries, so the result is an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(FullPath(folder), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string file = entry.path().filename().string();
        if (file.ends_with(suffix)) found.push_back(std::string(folder) + "/" + file);
    }
    // A directory is walked in no set order; sorting makes the list repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::string FolderAssetSource::FullPath(std::string_view path) {
    return root.empty() ? std::string(path) : root + "/" + std::string(path);
}

}  // namespace platform
