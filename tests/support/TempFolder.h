/*
 * Gives a test its own scratch directory, made empty on construction and deleted with everything
 * in it on destruction. The helpers join the paths they are given to that root.
 */
#pragma once

// A folder under the system temp folder that lives as long as the object:
// tests write the assets and saves they need into it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

class TempFolder {
public:
    explicit TempFolder(const std::string& what = "test") {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // folders within one process apart.
        path = std::filesystem::temp_directory_path() /
               ("threerooms-" + what + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // With an error_code a failed removal does not throw out of the destructor, which would
        // end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        auto file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(path / relative);
    }
    std::string Path() const { return path.string(); }
    std::string At(const std::string& relative) const { return (path / relative).string(); }

private:
    static inline int counter = 0;
    std::filesystem::path path;
};

}  // namespace testsupport
