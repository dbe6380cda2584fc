#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/io/AssetReader.h"

namespace platform {

// Reads a whole regular file of at most `maxBytes`. Anything else is refused
// with the reason in `error`: a folder, a FIFO or device (opened without
// blocking, so a FIFO cannot hang the game), a link to an endless stream, a
// file over the cap.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string* error = nullptr);

// The same file, checked the same way, opened to be read in pieces (pread)
// while the reader lives.
std::unique_ptr<AssetReader> OpenRegularFile(const std::string& path, std::size_t maxBytes,
                                             std::string* error = nullptr);

// The file system as the game sees it: plain files, mostly under the
// persistent data folder. Paths are ordinary file-system paths.
class Files {
public:
    // Empty means there is no writable folder: saving is off.
    void SetPersistentDataPath(std::string path) { persistentDataPath = std::move(path); }
    const std::string& PersistentDataPath() const { return persistentDataPath; }
    bool SavingEnabled() const { return !persistentDataPath.empty(); }
    // Called after each write, delete or rename that succeeded, so a platform whose
    // files live in memory (the browser) can store them for the next run.
    void SetOnChanged(std::function<void()> callback) { onChanged = std::move(callback); }
    // Called when an atomic write fails for want of space: frees what can be made
    // again (the picture cache) and returns the bytes it freed; when it freed any,
    // the write is tried once more.
    void SetRoomMaker(std::function<std::uintmax_t()> callback) { roomMaker = std::move(callback); }

    // The cap of a save file: far above any real save, far below the memory there is.
    static constexpr std::size_t SaveFileCap = 4u << 20;

    bool Exists(const std::string& path) const;
    // A regular file of at most `maxBytes`; nothing (and the reason in `error`) otherwise.
    std::optional<std::string> ReadAllText(const std::string& path,
                                           std::size_t maxBytes = SaveFileCap,
                                           std::string* error = nullptr) const;
    bool WriteAllText(const std::string& path, const std::string& text) const;
    bool Delete(const std::string& path) const;
    // Creates the folder and its parents; true when it exists afterwards,
    // otherwise `error` (when given) names the folder and the system's reason.
    bool CreateFolder(const std::string& path, std::string* error = nullptr) const;
    bool Rename(const std::string& from, const std::string& to) const;

    // Replaces `path` so that a crash at any moment leaves a whole old or a whole
    // new file: writes `path`.tmp, checks every write, fsyncs it, keeps the old file
    // as `backupPath` (when not empty), renames the new file into place and fsyncs
    // the folder. The backup is a hard link, or a copy where links are not
    // supported. A disk that is full gets room from the room maker and one more
    // try. On failure `path` is untouched and `error` says why; `noSpace` (when
    // given) tells whether it was for want of space.
    bool WriteAtomically(const std::string& path, const std::string& text,
                         const std::string& backupPath, std::string& error,
                         bool* noSpace = nullptr) const;

private:
    void Changed() const {
        if (onChanged) onChanged();
    }

    std::string persistentDataPath;
    std::function<void()> onChanged;
    std::function<std::uintmax_t()> roomMaker;
};

}  // namespace platform
