/*
 * Sends each line to one shared sink, or to stderr when that is empty, while a LogCapture puts its
 * own sink in place and restores the saved one when it ends.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {
namespace {
Log::Sink& CurrentSink() {
    // Built at first use, so logging works even during static initialisation.
    static Log::Sink sink;
    return sink;
}
std::vector<Log::Sink>& SavedSinks() {
    static std::vector<Log::Sink> saved;
    return saved;
}
}  // namespace

void Log::Write(std::string_view line) {
    if (auto& sink = CurrentSink()) {
        sink(line);
        return;
    }
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool Log::HasSink() {
    return static_cast<bool>(CurrentSink());
}

void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

LogCapture::LogCapture() {
    SavedSinks().push_back(CurrentSink());
    // The sink holds `this`, so a capture can't be copied.
    CurrentSink() = [this](std::string_view line) { lines.emplace_back(line); };
}

LogCapture::~LogCapture() {
    // Captures nest as a stack and must end in reverse order.
    CurrentSink() = std::move(SavedSinks().back());
    SavedSinks().pop_back();
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace platform
