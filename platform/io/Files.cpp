/*
 * Reads regular files under a size cap and replaces files so that an interrupted write leaves the
 * old one whole. Both ways of reading start in OpenChecked, which opens first and then inspects
 * the open descriptor. WriteAtomically chains a temporary file, an optional backup, a rename and a
 * sync of the folder. The Files methods that change the disk call Changed only after success.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// Must run before any other call that could change errno.
std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// A rename is recorded in the folder, so the folder itself is synced to make it last. A bare name
// such as "save.json" has no parent and means the current folder.
bool SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A used-up quota counts as a full disk: freeing files can help in both cases.
bool IsNoSpace(int code) {
    return code == ENOSPC || code == EDQUOT;
}

// Writes `path` whole and flushes it to the disk; a failure removes it again
// and leaves its errno in `code`.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error,
                int* code = nullptr) {
    auto failed = [&](const std::string& what) {
        // errno is saved first, as building the message could change it.
        if (code) *code = errno;
        error = Reason(what);
    };
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failed("cannot create " + path);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        // A signal came before anything was written; the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so one is put in for IsNoSpace to recognise.
            if (written == 0) errno = ENOSPC;
            failed("cannot write " + path);
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        // A write may take only part: of 10 bytes with 4 taken, the next round sends the 6 that
        // remain.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // write may only have reached the system's memory; a disk error can first show here, before
    // the file is renamed over a good one.
    if (::fsync(fd) != 0) {
        failed("cannot flush " + path);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // Some file systems report a failed write only at close. The descriptor is not closed a second
    // time.
    if (::close(fd) != 0) {
        failed("cannot close " + path);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

namespace {

// A descriptor closed with the object.
struct Descriptor {
    // Negative when opening failed; the destructor then has nothing to close. Copies are forbidden
    // because two owners would close the same number twice, perhaps after it was given to another
    // file.
    int fd = -1;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens `path` for reading if it is a regular file of at most `maxBytes`;
// else the reason in `why`. O_NONBLOCK: opening a FIFO with no writer returns
// at once instead of waiting.
std::unique_ptr<Descriptor> OpenChecked(const std::string& path, std::size_t maxBytes,
                                        std::uintmax_t& size, std::string& why) {
    auto file =
        std::make_unique<Descriptor>(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // The descriptor is inspected, not the path, so the file that was checked is the file that
    // gets read even if the path is replaced in between.
    struct stat info {};
    if (file->fd < 0 || ::fstat(file->fd, &info) != 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    if (S_ISDIR(info.st_mode))
        why = "is a folder, not a file";
    else if (!S_ISREG(info.st_mode))
        why = "is not a regular file";
    else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        why = "larger than " + std::to_string(maxBytes) + " bytes";
    else {
        // Set only on success; callers must not use it after a null result.
        size = static_cast<std::uintmax_t>(info.st_size);
        return file;
    }
    return nullptr;
}

class RegularFileReader : public AssetReader {
public:
    RegularFileReader(std::unique_ptr<Descriptor> opened, std::uint64_t bytes)
        : file(std::move(opened)), size(bytes) {}
    std::uint64_t Size() const override { return size; }
    // Each read names its own offset and moves no shared position, so pieces can be read in any
    // order. The count returned is short at the end of the file or on an error: 4 bytes asked at
    // offset 8 of a 10-byte file give 2.
    std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count) override {
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = ::pread(file->fd, static_cast<char*>(into) + done, count - done,
                                        static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

private:
    std::unique_ptr<Descriptor> file;
    std::uint64_t size;
};

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    std::uintmax_t size = 0;
    std::string why;
    auto file = OpenChecked(path, maxBytes, size, why);
    if (!file) return fail(why);
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    // Room for one byte past the size: a file that grows while read (or a
    // system file whose size says 0) is read on, up to the cap.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        // The buffer is full, so there may be more. With a size of 100 and a cap of 1000 it grows
        // 101, 202, 404, 808, 1001; filling the last one proves the file is over the cap. A file
        // of exactly 1000 bytes leaves one byte free and passes.
        if (done == bytes.size()) {
            if (done > maxBytes) return fail(tooLarge);
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        ssize_t got = ::read(file->fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::strerror(errno));
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

std::unique_ptr<AssetReader> OpenRegularFile(const std::string& path, std::size_t maxBytes,
                                             std::string* error) {
    std::uintmax_t size = 0;
    std::string why;
    auto file = OpenChecked(path, maxBytes, size, why);
    if (!file) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    // The cap was checked against the size at opening, and Size keeps reporting that figure.
    return std::make_unique<RegularFileReader>(std::move(file), size);
}

bool Files::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::size_t maxBytes,
                                              std::string* error) const {
    return ReadRegularFile(path, maxBytes, error);
}

// Truncates the target in place, unlike WriteAtomically. The inner block closes the stream before
// Changed runs, so the callback finds the finished file.
bool Files::WriteAllText(const std::string& path, const std::string& text) const {
    bool ok;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        ok = static_cast<bool>(out);
    }
    if (ok) Changed();
    return ok;
}

bool Files::Delete(const std::string& path) const {
    std::error_code ec;
    // False also when there was nothing to delete, and then no change is reported.
    const bool removed = std::filesystem::remove(path, ec);
    if (removed) Changed();
    return removed;
}

bool Files::CreateFolder(const std::string& path, std::string* error) const {
    std::error_code made;
    std::filesystem::create_directories(path, made);
    std::error_code ec;
    // The folder's presence decides, not the result of creating it, so one that already existed
    // counts as success.
    if (std::filesystem::is_directory(path, ec)) return true;
    if (error)
        *error = "cannot create folder " + path + ": " +
                 (made ? made.message() : std::string("a file is in the way"));
    return false;
}

bool Files::Rename(const std::string& from, const std::string& to) const {
    const bool renamed = std::rename(from.c_str(), to.c_str()) == 0;
    if (renamed) Changed();
    return renamed;
}

bool Files::WriteAtomically(const std::string& path, const std::string& text,
                            const std::string& backupPath, std::string& error,
                            bool* noSpace) const {
    // Beside the target, so the rename stays within one file system, where it replaces the file in
    // one step.
    const std::string temp = path + ".tmp";
    int code = 0;
    bool written = WriteWhole(temp, text, error, &code);
    // What can be made again gives way, and the write gets one more try.
    if (!written && IsNoSpace(code) && roomMaker && roomMaker() > 0) {
        // WriteWhole sets `code` only when it fails, so the first try's value is cleared.
        code = 0;
        written = WriteWhole(temp, text, error, &code);
    }
    if (noSpace) *noSpace = !written && IsNoSpace(code);
    if (!written) return false;
    // Keep the last good file: a hard link leaves `path` in place until the rename.
    if (!backupPath.empty() && Exists(path)) {
        // The backup is also built under a temporary name, so the previous backup stays until the
        // new one is complete. A leftover must be unlinked first because link refuses an existing
        // target.
        std::string backupTemp = backupPath + ".tmp";
        ::unlink(backupTemp.c_str());
        // Where links are not supported (the browser's file system) a copy will do.
        bool made = ::link(path.c_str(), backupTemp.c_str()) == 0;
        if (!made) {
            auto old = ReadAllText(path);
            // A backup that cannot be made does not stop the save. The copy is limited to files
            // within SaveFileCap, the default of ReadAllText.
            std::string ignored;
            made = old && WriteWhole(backupTemp, *old, ignored);
        }
        if (made && ::rename(backupTemp.c_str(), backupPath.c_str()) != 0)
            ::unlink(backupTemp.c_str());
    }
    // Until this succeeds `path` still holds the old file.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is already in place, so the result does not change what is returned.
    SyncFolderOf(path);
    Changed();
    return true;
}

}  // namespace platform
