#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The one log facade. The SDL backend sends lines to SDL_Log; tests capture them.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line. Safe to call at any time, also before a backend exists.
    static void Write(std::string_view line);
    // Replaces where lines go; an empty sink restores the default (stderr).
    static void SetSink(Sink sink);
    // False while lines go to stderr.
    static bool HasSink();
};

// Collects every logged line while it lives; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
};

}  // namespace platform
