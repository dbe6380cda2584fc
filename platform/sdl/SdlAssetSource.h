#pragma once

#include <string>

#include "platform/io/AssetSource.h"

struct SDL_RWops;

namespace platform {

// Reads assets through SDL_RWops, so the same code reads a folder on desktop
// and the APK's assets on Android (where `root` is empty and paths are relative).
// Listing stays the folder's: an APK cannot be listed.
class SdlAssetSource : public FolderAssetSource {
public:
    using FolderAssetSource::FolderAssetSource;
    std::optional<std::string> ReadAll(std::string_view path) override;
    // A file on disk is read with pread; an APK's asset through SDL_RWops.
    std::unique_ptr<AssetReader> OpenReader(std::string_view path) override;
    bool Exists(std::string_view path) override;
    // In the browser: a file of the page's second download not yet in.
    bool Arriving(std::string_view path) override;
};

// `reader` as an SDL_RWops, for a library that streams a file and closes it
// (which deletes the reader); null for a null reader. It reads ahead a few
// kilobytes at a time, as some decoders ask for a byte at a time.
SDL_RWops* ReaderStream(std::unique_ptr<AssetReader> reader);

}  // namespace platform
