/*
 * Keeps a folder of files under a byte budget, with an index in memory of each file's size and
 * last use. The constructor builds the index from the disk through Scan; Read and Write then work
 * from it and evict through RemoveOldestUntil and Remove. The methods that lock the mutex call
 * these helpers with it held, so a helper must not lock it again. Once `writingOff` is set,
 * nothing here clears it.
 */
#include "platform/io/DiskCache.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/Files.h"

namespace platform {
namespace fs = std::filesystem;

DiskCache::DiskCache(std::string folderPath, std::uintmax_t limitBytes, std::uintmax_t reserveBytes)
    : folder(std::move(folderPath)), limit(limitBytes), reserve(reserveBytes) {
    // No lock is needed: no other thread can reach the object yet.
    Scan();
}

void DiskCache::Scan() {
    struct Found {
        std::string name;
        std::uintmax_t size;
        fs::file_time_type time;
    };
    std::vector<Found> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, which ends the loop: trouble with one file skips just that file.
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const std::string name = it->path().filename().string();
        // Left by a write that stopped before its rename. A cache name must therefore not end in
        // ".tmp".
        if (name.ends_with(".tmp")) {
            fs::remove(it->path(), fileError);
            continue;
        }
        const std::uintmax_t size = it->file_size(fileError);
        if (fileError) continue;
        const fs::file_time_type time = it->last_write_time(fileError);
        if (fileError) continue;
        found.push_back({name, size, time});
    }
    // Oldest first, so the numbers given below continue the order of the last run: two files get 1
    // and 2, and the next use gets 3. Equal times fall back to the name.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.time != b.time ? a.time < b.time : a.name < b.name;
    });
    for (const Found& f : found) {
        files[f.name] = {f.size, ++clock};
        total += f.size;
    }
    RemoveOldestUntil(limit);
}

// The entry goes and its size leaves `total` even when the disk had no such file. `it` is invalid
// afterwards.
void DiskCache::Remove(std::map<std::string, File>::iterator it) {
    std::error_code ec;
    fs::remove(folder + "/" + it->first, ec);
    total -= it->second.size;
    files.erase(it);
}

// With sizes 6, 5 and 4 used in that order and `bytes` 10, the total of 15 drops to 9 after the
// first removal and the loop ends.
void DiskCache::RemoveOldestUntil(std::uintmax_t bytes) {
    while (total > bytes && !files.empty()) {
        auto oldest = std::min_element(
            files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        Remove(oldest);
    }
}

std::optional<std::string> DiskCache::Read(const std::string& name) {
    std::lock_guard lock(mutex);
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    const std::string path = folder + "/" + name;
    auto bytes = ReadRegularFile(path, limit);
    // The file vanished or outgrew the limit: dropping the entry keeps the index and `total` in
    // step with the disk.
    if (!bytes) {
        Remove(it);
        return std::nullopt;
    }
    it->second.used = ++clock;
    // The next run orders the files by this time.
    std::error_code ec;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return bytes;
}

bool DiskCache::Write(const std::string& name, const std::string& bytes) {
    std::lock_guard lock(mutex);
    // The size test must come before the subtraction below, which is unsigned and would wrap.
    if (writingOff || folder.empty() || bytes.size() > limit) return false;
    // An old file of this name would otherwise be counted twice in `total`.
    if (auto it = files.find(name); it != files.end()) Remove(it);
    RemoveOldestUntil(limit - bytes.size());
    std::error_code ec;
    fs::create_directories(folder, ec);
    // What is free must still hold a save after this file.
    const fs::space_info space = fs::space(folder, ec);
    // With 4 MiB available, a 3 MiB file and a 2 MiB reserve are refused, but writing stays on. If
    // the free space cannot be learned, the write is tried.
    if (!ec && space.available < bytes.size() + reserve) return false;

    const std::string path = folder + "/" + name;
    const std::string temp = path + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    bool ok = out != nullptr;
    if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Taken before fclose and the removals below, which may change errno.
    const int reason = errno;
    // fclose stands first so that it runs after a failed write too; buffered bytes may fail only
    // here.
    if (out) ok = std::fclose(out) == 0 && ok;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        // The disk is full or the folder unwritable: the save needs what is left.
        fs::remove(temp, ec);
        writingOff = true;
        RemoveOldestUntil(total / 2);
        Log::Write("picture cache: cannot write " + path + " (" + std::strerror(reason) +
                   "); no more cache files this run");
        return false;
    }
    files[name] = {bytes.size(), ++clock};
    total += bytes.size();
    return true;
}

std::uintmax_t DiskCache::Clear() {
    std::lock_guard lock(mutex);
    // Counts the indexed files; strays removed further down add nothing to it.
    const std::uintmax_t freed = total;
    writingOff = true;
    while (!files.empty()) Remove(files.begin());
    // Files this run never listed (another run's half-written ones) go too.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError)) fs::remove(it->path(), fileError);
    }
    return freed;
}

std::uintmax_t DiskCache::Bytes() const {
    std::lock_guard lock(mutex);
    return total;
}

bool DiskCache::Contains(const std::string& name) const {
    std::lock_guard guard(mutex);
    return files.count(name) > 0;
}

bool DiskCache::WritingOff() const {
    std::lock_guard lock(mutex);
    return writingOff;
}

}  // namespace platform
