#include "platform/io/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string Reason(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool SyncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes `path` whole and flushes it to the disk; a failure removes it again.
bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create " + path);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = Reason("cannot write " + path);
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        error = Reason("cannot flush " + path);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason("cannot close " + path);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool Files::Exists(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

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
    const bool removed = std::filesystem::remove(path, ec);
    if (removed) Changed();
    return removed;
}

bool Files::CreateFolder(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool Files::Rename(const std::string& from, const std::string& to) const {
    const bool renamed = std::rename(from.c_str(), to.c_str()) == 0;
    if (renamed) Changed();
    return renamed;
}

bool Files::WriteAtomically(const std::string& path, const std::string& text,
                            const std::string& backupPath, std::string& error) const {
    const std::string temp = path + ".tmp";
    if (!WriteWhole(temp, text, error)) return false;
    // Keep the last good file: a hard link leaves `path` in place until the rename.
    if (!backupPath.empty() && Exists(path)) {
        std::string backupTemp = backupPath + ".tmp";
        ::unlink(backupTemp.c_str());
        // Where links are not supported (the browser's file system) a copy will do.
        bool made = ::link(path.c_str(), backupTemp.c_str()) == 0;
        if (!made) {
            auto old = ReadAllText(path);
            std::string ignored;
            made = old && WriteWhole(backupTemp, *old, ignored);
        }
        if (made && ::rename(backupTemp.c_str(), backupPath.c_str()) != 0)
            ::unlink(backupTemp.c_str());
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    Changed();
    return true;
}

}  // namespace platform
