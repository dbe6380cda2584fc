#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/AssetReader.h"

namespace platform {

// Read-only access to the files under assets/. The SDL backend reads through
// SDL_RWops (so the same code reads from an APK); tests read a folder directly.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The largest file of a kind (by its extension) that is read: far above the
    // real assets, so a wrong file cannot take all memory.
    static std::size_t SizeCap(std::string_view path);
    // The whole file, or nothing when it is absent, unreadable, not a regular
    // file or over its kind's cap.
    virtual std::optional<std::string> ReadAll(std::string_view path) = 0;
    // The file opened to be read in pieces, refused as ReadAll refuses (null).
    // This one reads it whole; sources with real files read them as asked.
    virtual std::unique_ptr<AssetReader> OpenReader(std::string_view path);
    virtual bool Exists(std::string_view path) = 0;
    // Paths (relative to assets/) of the files directly in `folder` ending in `suffix`.
    virtual std::vector<std::string> List(std::string_view folder, std::string_view suffix) = 0;
    // Full file-system path of an asset when there is one (for libraries that open files).
    virtual std::string FullPath(std::string_view path) = 0;
    // True while `path` is not here yet but is on its way (in the browser, the
    // music and videos come in a second download after the first frame): who
    // needs it waits for it instead of taking it as missing. Elsewhere every
    // file is here from the start.
    virtual bool Arriving(std::string_view path) {
        (void)path;
        return false;
    }
};

// Reads assets from a folder on disk.
class FolderAssetSource : public AssetSource {
public:
    explicit FolderAssetSource(std::string folder) : root(std::move(folder)) {}
    std::optional<std::string> ReadAll(std::string_view path) override;
    std::unique_ptr<AssetReader> OpenReader(std::string_view path) override;
    bool Exists(std::string_view path) override;
    std::vector<std::string> List(std::string_view folder, std::string_view suffix) override;
    std::string FullPath(std::string_view path) override;
    const std::string& Root() const { return root; }

private:
    std::string root;
};

}  // namespace platform
