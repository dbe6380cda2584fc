#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Input.h"

// One pointer event of a replay: fed at the start of frame `frame` (counted
// from 1), at a point of the 1920x1080 reference screen.
struct ReplayEvent {
    std::uint64_t frame = 0;
    platform::PointerEvent::Kind kind = platform::PointerEvent::Kind::Move;
    platform::Vector2 position;
    bool touch = false;
    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

// One line of a replay file (format in app/README.md).
struct ReplayLine {
    enum class Kind { Pointer, Tap, WaitScene, WaitSeconds, WaitIdle, Mark };
    // When the line starts: one frame after the line before, N frames after
    // it ("+N"), or at a frame of the run ("FRAME").
    enum class When { Next, After, At };

    std::size_t number = 0;  // in the file, from 1
    When when = When::Next;
    std::uint64_t frames = 0;  // N of "+N", FRAME of "FRAME"
    Kind kind = Kind::Pointer;
    platform::PointerEvent::Kind pointer = platform::PointerEvent::Kind::Move;
    platform::Vector2 position;
    bool touch = false;
    std::string name;    // the tap's path, the awaited scene, the mark
    double seconds = 0;  // of "wait seconds"
    double limit = 0;    // game seconds a wait may last
    friend bool operator==(const ReplayLine&, const ReplayLine&) = default;
};

struct ReplayScript {
    std::string file;
    std::vector<ReplayLine> lines;
    bool HasMark(std::string_view name) const;
};

// Game seconds a wait may last unless its line says "limit S".
inline constexpr double DefaultWaitLimit = 60;

// Parses a replay. False with "FILE:LINE: problem" at the first bad line.
bool ParseReplay(std::string_view text, const std::string& file, ReplayScript& script,
                 std::string& error);
// One pointer line with its frame, without the newline (what --record writes).
std::string FormatReplayEvent(const ReplayEvent& event);

// What a replay reads of the running game. It only looks: every change to
// the game goes through the pointer events the player hands out.
class ReplayWorld {
public:
    virtual ~ReplayWorld() = default;
    virtual double Time() const = 0;  // game seconds so far
    virtual bool SceneExists(std::string_view scene) const = 0;
    // The reference-screen point a tap on PATH ("Scene/Object/Child") presses;
    // false with the problem.
    virtual bool TapPoint(std::string_view path, platform::Vector2& point,
                          std::string& problem) const = 0;
    virtual std::string ActiveScene() const = 0;  // empty: none
    virtual bool TransitionRunning() const = 0;
    // Empty when idle, else what keeps the game busy.
    virtual std::string Busy() const = 0;
};

// Runs the lines of a replay frame by frame and hands out their pointer events.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayScript replay) : script(std::move(replay)) {}

    // Every scene named by a tap or a wait exists; false with "FILE:LINE: problem".
    bool CheckScenes(const ReplayWorld& world, std::string& error) const;

    struct Due {
        std::vector<ReplayEvent> events;
        std::vector<std::string> marks;
    };
    // Runs what is due at the start of `frame` (called for 1, 2, 3, ... before
    // the frame runs). False with "FILE:LINE: problem" when a line fails.
    bool Advance(std::uint64_t frame, const ReplayWorld& world, Due& due, std::string& error);
    bool Done() const { return next >= script.lines.size() && !releasePending; }

private:
    // Runs the current line if it can end this frame; false while it waits.
    bool RunLine(const ReplayLine& line, std::uint64_t frame, const ReplayWorld& world, Due& due,
                 std::string& problem, bool& failed);

    ReplayScript script;
    std::size_t next = 0;
    std::uint64_t previousFrame = 0;  // the frame of the line before
    bool lineStarted = false;
    std::uint64_t lineStart = 0;
    double lineStartTime = 0;
    bool releasePending = false;  // a tap's release, fed the frame after its press
    ReplayEvent release;
};

// Writes a session's pointer events in the replay format, one line each.
class ReplayRecorder {
public:
    // The header tells the window's size and where a point of the 1920x1080
    // screen lands in it (window = reference * scale + offset), for a player
    // that sends the events as window pixels (the browser test).
    struct Window {
        int width = 0;
        int height = 0;
        float scale = 1;
        float offsetX = 0;
        float offsetY = 0;
    };
    bool Open(const std::string& path, const Window& window, std::string& error);
    void Write(const ReplayEvent& event);
    bool Close(std::string& error);

private:
    std::ofstream out;
    std::string path;
};
