#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// A folder of files that can be made again (pictures drawn from SVGs), kept
// under a byte limit: the least recently used go first. It never takes the
// save's room: a write that would leave less than `reserve` bytes free on the
// volume is skipped, and a write that fails removes the half-written file,
// frees cache files and turns writing off for the rest of the run.
// The last use of a file is its modification time, so the order carries over
// between runs. Safe to call from several threads.
class DiskCache {
public:
    static constexpr std::uintmax_t DefaultLimit = 20u << 20;
    static constexpr std::uintmax_t DefaultReserve = 2u << 20;

    // Reads what `folder` holds (it is created on the first write); stray
    // half-written files go, and so do the oldest files over `limit`.
    explicit DiskCache(std::string folder, std::uintmax_t limit = DefaultLimit,
                       std::uintmax_t reserve = DefaultReserve);

    // The bytes kept under `name` (a plain file name, no '/'), marked as just used;
    // nothing when there is none or it cannot be read.
    std::optional<std::string> Read(const std::string& name);
    // Keeps `bytes` under `name`, first removing the least recently used files
    // the limit requires. False when it was not kept (too large, no room, writing off).
    bool Write(const std::string& name, const std::string& bytes);
    // Removes every file of the cache and turns writing off for the run (a save
    // needs the room); the bytes freed.
    std::uintmax_t Clear();

    // A file is kept under `name` (not read, not marked as used).
    bool Contains(const std::string& name) const;
    const std::string& Folder() const { return folder; }
    std::uintmax_t Bytes() const;
    bool WritingOff() const;

private:
    struct File {
        std::uintmax_t size = 0;
        std::uint64_t used = 0;  // larger is more recent
    };

    void Scan();
    void RemoveOldestUntil(std::uintmax_t bytes);
    void Remove(std::map<std::string, File>::iterator it);

    std::string folder;
    std::uintmax_t limit;
    std::uintmax_t reserve;
    mutable std::mutex mutex;
    std::map<std::string, File> files;
    std::uintmax_t total = 0;
    std::uint64_t clock = 0;
    bool writingOff = false;
};

}  // namespace platform
