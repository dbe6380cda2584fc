#include "app/Replay.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace {

using Kind = platform::PointerEvent::Kind;

constexpr std::array<std::pair<std::string_view, Kind>, 3> KindNames{
    {{"down", Kind::Down}, {"up", Kind::Up}, {"move", Kind::Move}}};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool Number(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

std::string FormatFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool ParseReplay(std::string_view text, const std::string& file, std::vector<ReplayEvent>& events,
                 std::string& error) {
    events.clear();
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& problem) {
            error = file + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        };
        if (words.size() < 4 || words.size() > 5)
            return fail("expected \"FRAME down|up|move X Y [touch]\"");
        ReplayEvent event;
        if (!Number(words[0], event.frame) || event.frame == 0)
            return fail("frame \"" + std::string(words[0]) + "\" is not a number from 1");
        auto kind = std::find_if(KindNames.begin(), KindNames.end(),
                                 [&](auto& k) { return k.first == words[1]; });
        if (kind == KindNames.end()) return fail("unknown event \"" + std::string(words[1]) + "\"");
        event.kind = kind->second;
        if (!Number(words[2], event.position.x) || !Number(words[3], event.position.y))
            return fail("X and Y must be numbers");
        if (words.size() == 5) {
            if (words[4] != "touch") return fail("unknown flag \"" + std::string(words[4]) + "\"");
            event.touch = true;
        }
        events.push_back(event);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    return true;
}

std::string FormatReplayEvent(const ReplayEvent& event) {
    std::string line = std::to_string(event.frame) + " ";
    for (const auto& [name, kind] : KindNames)
        if (kind == event.kind) line += name;
    line += " " + FormatFloat(event.position.x) + " " + FormatFloat(event.position.y);
    if (event.touch) line += " touch";
    return line;
}

std::vector<ReplayEvent> ReplayPlayer::Due(std::uint64_t frame) {
    std::vector<ReplayEvent> due;
    while (next < events.size() && events[next].frame <= frame) due.push_back(events[next++]);
    return due;
}

bool ReplayRecorder::Open(const std::string& file, int windowWidth, int windowHeight,
                          std::string& error) {
    path = file;
    out.open(file, std::ios::trunc);
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    out << "# threerooms replay: FRAME down|up|move X Y [touch], X Y on the 1920x1080 screen\n"
        << "# recorded in a " << windowWidth << "x" << windowHeight << " window\n";
    return true;
}

void ReplayRecorder::Write(const ReplayEvent& event) {
    if (out.is_open()) out << FormatReplayEvent(event) << '\n';
}

bool ReplayRecorder::Close(std::string& error) {
    if (!out.is_open()) return true;
    out.close();
    if (out.fail()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
