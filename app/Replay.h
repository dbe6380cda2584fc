#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Controls.h"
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

// A key, a controller button or the stick of a replay, fed at the start of `frame`.
struct ReplayControl {
    std::uint64_t frame = 0;
    platform::ControlEvent event;
    friend bool operator==(const ReplayControl&, const ReplayControl&) = default;
};

// One line of a replay file (format in app/README.md).
struct ReplayLine {
    enum class Kind { Pointer, Tap, Control, WaitScene, WaitSeconds, WaitIdle, Mark };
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
    platform::ControlEvent control;  // of a key or pad line
    bool press = false;              // "key NAME": down now and up in the next frame, like a tap
    std::string name;                // the tap's path, the awaited scene, the mark
    double seconds = 0;              // of "wait seconds"
    double limit = 0;                // game seconds a wait may last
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
// One key, button or stick line with its frame ("120 key Right down", "121 pad leftx -1").
std::string FormatReplayControl(const ReplayControl& control);
// The replay name of the controller button that does `control` ("dpright", "a").
std::string_view PadButtonFor(platform::Control control);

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
    // For playing taps by the controller: the next press that brings the focus
    // to PATH (Control::Accept once it is there); false with the problem.
    virtual bool NextPadPress(std::string_view path, platform::Control& press,
                              std::string& problem) const {
        (void)path, (void)press;
        problem = "this game has no focus to move";
        return false;
    }
    // The path ("Scene/Object") of what a press at a reference point reaches.
    virtual bool PathAt(platform::Vector2 point, std::string& path, std::string& problem) const {
        (void)point, (void)path;
        problem = "this game cannot say what lies there";
        return false;
    }
};

// Runs the lines of a replay frame by frame and hands out their pointer events.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayScript replay) : script(std::move(replay)) {}

    // Every scene named by a tap or a wait exists; false with "FILE:LINE: problem".
    bool CheckScenes(const ReplayWorld& world, std::string& error) const;

    struct Due {
        std::vector<ReplayEvent> events;
        std::vector<ReplayControl> controls;
        std::vector<std::string> marks;
    };
    // Plays every tap, and every raw press, by the controller instead: the
    // D-pad until the object has the focus, then A (a raw press goes to what
    // lies under it; raw moves and releases do nothing). Each such line's
    // presses are kept, for Rewrite.
    void SetTapsByPad(bool on) { tapsByPad = on; }
    // The replay's text with each line played by the controller replaced by
    // the pad lines that did the same, in the same frames; the rest as it was.
    std::string Rewrite(std::string_view original) const;
    // Runs what is due at the start of `frame` (called for 1, 2, 3, ... before
    // the frame runs). False with "FILE:LINE: problem" when a line fails.
    bool Advance(std::uint64_t frame, const ReplayWorld& world, Due& due, std::string& error);
    bool Done() const {
        return next >= script.lines.size() && !releasePending && !controlReleasePending;
    }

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
    bool controlReleasePending = false;  // a key line's release, likewise
    ReplayControl controlRelease;
    // Playing taps by the controller: presses made for the current line, the
    // frame the next may come, and the lines that replace each line played so.
    bool tapsByPad = false;
    int padPresses = 0;
    std::uint64_t padNextPress = 0;
    std::map<std::size_t, std::vector<std::string>> rewritten;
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
    void Write(const ReplayControl& control);
    bool Close(std::string& error);

private:
    std::ofstream out;
    std::string path;
};
