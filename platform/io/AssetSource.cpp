#include "platform/io/AssetSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> FolderAssetSource::ReadAll(std::string_view path) {
    std::ifstream in(FullPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool FolderAssetSource::Exists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(path), ec);
}

std::vector<std::string> FolderAssetSource::List(std::string_view folder, std::string_view suffix) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FullPath(folder), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string file = entry.path().filename().string();
        if (file.ends_with(suffix)) found.push_back(std::string(folder) + "/" + file);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string FolderAssetSource::FullPath(std::string_view path) {
    return root.empty() ? std::string(path) : root + "/" + std::string(path);
}

}  // namespace platform
