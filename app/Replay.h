#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

// One pointer event of a replay file: fed at the start of frame `frame`
// (counted from 1), at a point of the 1920x1080 reference screen.
struct ReplayEvent {
    std::uint64_t frame = 0;
    platform::PointerEvent::Kind kind = platform::PointerEvent::Kind::Move;
    platform::Vector2 position;
    bool touch = false;
    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// Parses a replay (format in app/README.md). The events come out in frame
// order. False with "FILE:LINE: problem" at the first bad line.
bool ParseReplay(std::string_view text, const std::string& file, std::vector<ReplayEvent>& events,
                 std::string& error);
// One line of the format, without the newline.
std::string FormatReplayEvent(const ReplayEvent& event);

// Hands out the events of a replay frame by frame.
class ReplayPlayer {
public:
    explicit ReplayPlayer(std::vector<ReplayEvent> events) : events(std::move(events)) {}
    // The events of `frame`, and any of earlier frames not yet handed out.
    std::vector<ReplayEvent> Due(std::uint64_t frame);

private:
    std::vector<ReplayEvent> events;
    std::size_t next = 0;
};

// Writes a session's pointer events in the replay format, one line each.
class ReplayRecorder {
public:
    bool Open(const std::string& path, int windowWidth, int windowHeight, std::string& error);
    void Write(const ReplayEvent& event);
    bool Close(std::string& error);

private:
    std::ofstream out;
    std::string path;
};
