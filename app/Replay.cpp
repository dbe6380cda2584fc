/*
 * Reads replay scripts, plays them against a running game and records new ones. ParseReplay turns
 * text into ReplayLine values; ReplayPlayer::Advance then walks them in order, and RunLine puts
 * their input into Due, reading the game only through ReplayWorld. A line may span frames, so the
 * player keeps its start time and press count between calls, and a press leaves its release
 * pending for the next frame. When taps are played by the controller, the replacing lines are kept
 * by line number for Rewrite. The recorder writes the same format, so its output can be parsed
 * again.
 */
#include "app/Replay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/NumberText.h"

namespace {

using Kind = platform::PointerEvent::Kind;

// Read both ways: ParseCommand finds the kind by its word, FormatReplayEvent the word by its kind.
constexpr std::array<std::pair<std::string_view, Kind>, 3> KindNames{
    {{"down", Kind::Down}, {"up", Kind::Up}, {"move", Kind::Move}}};

// Game times are sums of frame steps: allow for their rounding.
constexpr double TimeSlack = 1e-9;

// '\r' counts as a blank, so files with CRLF line ends read the same. The words are views into the
// text behind `line`, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Blanks at the end of a line leave i == start, and no empty word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <class T>
bool Number(std::string_view text, T& out) {
    return platform::ParseWholeNumber(text, out);
}

// Seconds: a finite number, at least 0.
bool Seconds(std::string_view text, double& out) {
    // Infinity must be refused: the elapsed time would stay below it and the wait would never end.
    return Number(text, out) && std::isfinite(out) && out >= 0;
}

template <class T>
std::string FormatNumber(T value) {
    return platform::FormatShortest(value);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A mark's name: a letter or '_' first (so it never reads as a frame), then
// letters, digits, '_' and '-'.
bool MarkName(std::string_view name) {
    auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (name.empty() || !letter(name[0])) return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '-'; });
}

// "Scene/Object[/Child...]" with no empty part.
bool TapPath(std::string_view path) {
    // This test comes first because it also turns away an empty path, on which front() and back()
    // are undefined.
    if (path.find('/') == std::string_view::npos) return false;
    return path.front() != '/' && path.back() != '/' && path.find("//") == std::string_view::npos;
}

// "Bedroom/Door" gives "Bedroom".
std::string_view SceneOf(std::string_view path) {
    return path.substr(0, path.find('/'));
}

// Parses what follows the time of a line into `line`; the problem otherwise.
std::optional<std::string> ParseCommand(const std::vector<std::string_view>& words,
                                        ReplayLine& line) {
    // Needs at least one word; ParseReplay checks that after taking off the time.
    const std::string_view command = words.front();
    const std::size_t count = words.size();
    if (auto kind = std::find_if(KindNames.begin(), KindNames.end(),
                                 [&](auto& k) { return k.first == command; });
        kind != KindNames.end()) {
        // The count includes the command itself: 3 words are "down X Y", 4 add the flag.
        if (count < 3 || count > 4) return "expected \"" + std::string(command) + " X Y [touch]\"";
        line.kind = ReplayLine::Kind::Pointer;
        line.pointer = kind->second;
        if (!Number(words[1], line.position.x) || !Number(words[2], line.position.y) ||
            !std::isfinite(line.position.x) || !std::isfinite(line.position.y))
            return std::string("X and Y must be numbers");
        if (count == 4) {
            if (words[3] != "touch") return "unknown flag " + Quoted(words[3]);
            line.touch = true;
        }
        return std::nullopt;
    }
    if (command == "tap") {
        if (count < 2 || count > 3) return std::string("expected \"tap SCENE/OBJECT [touch]\"");
        if (!TapPath(words[1]))
            return "tap " + Quoted(words[1]) + ": expected SCENE/OBJECT, such as Bedroom/Door";
        line.kind = ReplayLine::Kind::Tap;
        line.name = words[1];
        if (count == 3) {
            if (words[2] != "touch") return "unknown flag " + Quoted(words[2]);
            line.touch = true;
        }
        return std::nullopt;
    }
    if (command == "key" || command == "pad") {
        using Device = platform::ControlEvent::Device;
        const Device device = command == "key" ? Device::Key : Device::Pad;
        const std::string usage = "expected \"" + std::string(command) + " NAME [down|up]\"" +
                                  (device == Device::Pad ? " or \"pad leftx|lefty -1|0|1\"" : "");
        if (count < 2 || count > 3) return usage;
        line.kind = ReplayLine::Kind::Control;
        // Value 1 means pressed; the stick and the "up" form replace it below.
        line.control = {device, std::string(words[1]), 1};
        // An axis returns before the button checks, so `press` stays false and no release follows:
        // the stick keeps its value until another line changes it.
        if (platform::IsStickAxis(device, words[1])) {
            if (count != 3 || (words[2] != "-1" && words[2] != "0" && words[2] != "1"))
                return "the stick's " + std::string(words[1]) + " takes -1, 0 or 1";
            line.control.value = words[2] == "-1" ? -1 : words[2] == "1" ? 1 : 0;
            return std::nullopt;
        }
        // A name without a function in the game is an error here, instead of an input that
        // silently does nothing.
        if (platform::ControlOf(device, words[1]) == platform::Control::None)
            return "the game does not use the " + std::string(command) + " " + Quoted(words[1]);
        // "key Right" has two words, so RunLine adds the release by itself; "key Right down" sends
        // the press alone and leaves the release to a later line.
        line.press = count == 2;
        if (count == 3) {
            if (words[2] != "down" && words[2] != "up") return usage;
            line.control.value = words[2] == "down" ? 1 : 0;
        }
        return std::nullopt;
    }
    if (command == "mark") {
        if (count != 2 || !MarkName(words[1]))
            return std::string(
                "expected \"mark NAME\", NAME of letters, digits, '_' and '-', "
                "not starting with a digit");
        line.kind = ReplayLine::Kind::Mark;
        line.name = words[1];
        return std::nullopt;
    }
    if (command == "wait") {
        // A bare "wait" leaves this empty and ends in the last error below.
        const std::string_view what = count > 1 ? words[1] : std::string_view();
        // "limit S" may end a wait for a scene or for idle.
        auto limit = [&](std::size_t at) -> std::optional<std::string> {
            line.limit = DefaultWaitLimit;
            if (count == at) return std::nullopt;
            if (count != at + 2 || words[at] != "limit")
                return "unexpected " + Quoted(words[at]) + ": a wait may end with \"limit S\"";
            if (!Seconds(words[at + 1], line.limit) || line.limit == 0)
                return "limit " + Quoted(words[at + 1]) + " is not a number of seconds above 0";
            return std::nullopt;
        };
        if (what == "scene") {
            if (count < 3) return std::string("expected \"wait scene NAME [limit S]\"");
            line.kind = ReplayLine::Kind::WaitScene;
            line.name = words[2];
            return limit(3);
        }
        if (what == "idle") {
            line.kind = ReplayLine::Kind::WaitIdle;
            return limit(2);
        }
        if (what == "seconds") {
            if (count != 3) return std::string("expected \"wait seconds S\"");
            // 0 is accepted and ends in the frame it starts in. Playing by the controller relies
            // on this, as it writes such lines.
            if (!Seconds(words[2], line.seconds))
                return "seconds " + Quoted(words[2]) + " is not a number of seconds";
            line.kind = ReplayLine::Kind::WaitSeconds;
            return std::nullopt;
        }
        return std::string("expected \"wait scene NAME\", \"wait seconds S\" or \"wait idle\"");
    }
    return "unknown line " + Quoted(command) +
           ": expected down, up, move, tap, key, pad, wait or mark";
}

}  // namespace

// ParseReplay calls this while the script is still growing, so there it sees just the lines before
// the current one.
bool ReplayScript::HasMark(std::string_view name) const {
    return std::any_of(lines.begin(), lines.end(), [&](const ReplayLine& line) {
        return line.kind == ReplayLine::Kind::Mark && line.name == name;
    });
}

// Each line loses its comment, is split into words, gives up its time if it has one, and goes to
// ParseCommand. The script is cleared first and filled as lines pass, so after a failure it holds
// the lines before the bad one.
bool ParseReplay(std::string_view text, const std::string& file, ReplayScript& script,
                 std::string& error) {
    script.file = file;
    script.lines.clear();
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    // The earliest frame the line before can have ended in: waits may end later.
    std::uint64_t earliest = 0;
    // With <= the piece after the last newline is read too, as an empty line that is skipped. The
    // loop still ends, because start then becomes size + 1.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Cuts at the first '#' wherever it stands, so a name cannot contain one.
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        auto words = Words(raw);
        // Blank and comment lines are skipped after they were counted, so line numbers match the
        // file.
        if (words.empty()) continue;
        auto fail = [&](const std::string& problem) {
            error = file + ":" + std::to_string(lineNumber) + ": " + problem;
            return false;
        };
        ReplayLine line;
        line.number = lineNumber;
        const std::string_view first = words.front();
        if (first.front() == '+') {
            // "+0" is accepted: the line then starts in the same frame in which the line before
            // ended.
            if (!Number(first.substr(1), line.frames))
                return fail("\"" + std::string(first) + "\" is not +N with N a number of frames");
            line.when = ReplayLine::When::After;
            // ParseCommand expects the command as the first word. `first` stays valid, as it views
            // the text and not the vector.
            words.erase(words.begin());
        } else if (first.front() >= '0' && first.front() <= '9') {
            // Frames count from 1, so 0 could never come.
            if (!Number(first, line.frames) || line.frames == 0)
                return fail("frame \"" + std::string(first) + "\" is not a number from 1");
            line.when = ReplayLine::When::At;
            words.erase(words.begin());
        }
        if (words.empty()) return fail("a time and nothing to do at it");
        if (auto problem = ParseCommand(words, line)) return fail(*problem);
        if (line.kind == ReplayLine::Kind::Mark && script.HasMark(line.name))
            return fail("mark " + Quoted(line.name) + " is there already");

        // At the first line `earliest` is 0, so a line without a time starts in frame 1 and "+5"
        // in frame 5.
        std::uint64_t begins = earliest + 1;
        if (line.when == ReplayLine::When::After) begins = earliest + line.frames;
        if (line.when == ReplayLine::When::At) {
            // An equal frame is allowed. After "10 tap Bedroom/Door", which ends in 11, "11 mark
            // a" passes and "10 mark a" fails. Advance repeats the check with the real frames,
            // which waits can push later.
            if (line.frames < earliest)
                return fail("frame " + std::to_string(line.frames) + " comes before frame " +
                            std::to_string(earliest) +
                            " of the line before: lines run in file order");
            begins = line.frames;
        }
        // A tap or a press takes two frames, down and then up; the other lines count as one, the
        // shortest a wait can be.
        earliest = line.kind == ReplayLine::Kind::Tap || line.press ? begins + 1 : begins;
        script.lines.push_back(std::move(line));
    }
    return true;
}

std::string FormatReplayEvent(const ReplayEvent& event) {
    // The frame is absolute. Several events of one frame get lines with the same number, which the
    // parser accepts.
    std::string line = std::to_string(event.frame) + " ";
    for (const auto& [name, kind] : KindNames)
        if (kind == event.kind) line += name;
    line += " " + FormatNumber(event.position.x) + " " + FormatNumber(event.position.y);
    if (event.touch) line += " touch";
    return line;
}

std::string FormatReplayControl(const ReplayControl& control) {
    const platform::ControlEvent& e = control.event;
    std::string line = std::to_string(control.frame) + " " +
                       std::string(platform::DeviceName(e.device)) + " " + e.name + " ";
    // The parser takes just -1, 0 or 1 after an axis and just "down" or "up" after other names, so
    // the two forms must stay apart.
    if (platform::IsStickAxis(e.device, e.name)) return line + std::to_string(e.value);
    return line + (e.value != 0 ? "down" : "up");
}

// Counts lines as ParseReplay does, blank and comment lines included, since `rewritten` is keyed
// by those numbers. `original` must therefore be the text the script was parsed from. A replaced
// line loses its comment, and one line may become several.
std::string ReplayPlayer::Rewrite(std::string_view original) const {
    std::string out;
    std::size_t number = 0;
    std::size_t start = 0;
    // Unlike in the parser, < is right here: a newline at the end must not add an empty line to
    // the output. A last line without a newline gets one.
    while (start < original.size()) {
        std::size_t end = original.find('\n', start);
        if (end == std::string_view::npos) end = original.size();
        const std::string_view raw = original.substr(start, end - start);
        start = end + 1;
        ++number;
        if (auto it = rewritten.find(number); it != rewritten.end()) {
            for (const std::string& line : it->second) out += line + "\n";
        } else {
            out += std::string(raw) + "\n";
        }
    }
    return out;
}

bool ReplayPlayer::CheckScenes(const ReplayWorld& world, std::string& error) const {
    for (const ReplayLine& line : script.lines) {
        // Stays empty for lines that name no scene, and those are skipped.
        std::string_view scene;
        if (line.kind == ReplayLine::Kind::Tap) scene = SceneOf(line.name);
        if (line.kind == ReplayLine::Kind::WaitScene) scene = line.name;
        if (scene.empty() || world.SceneExists(scene)) continue;
        error = script.file + ":" + std::to_string(line.number) + ": there is no scene " +
                Quoted(scene) + " (no file scenes/" + std::string(scene) + ".scene.json)";
        return false;
    }
    return true;
}

// Feeds the pending releases, then runs lines until one has to wait for a later frame, so one call
// may run several. It returns true while waiting as well; Done tells when the script is over.
// Starts are counted from the frame in which the line before really ended, so a long wait moves
// the lines after it, except those with a fixed frame.
bool ReplayPlayer::Advance(std::uint64_t frame, const ReplayWorld& world, Due& due,
                           std::string& error) {
    // Releases go first because there is one slot for each kind. After a tap in frame 10, a "+0
    // tap" starts in frame 11 and fills the slot again; the release due in 11 must be out by then.
    if (releasePending && release.frame <= frame) {
        due.events.push_back(release);
        releasePending = false;
    }
    if (controlReleasePending && controlRelease.frame <= frame) {
        due.controls.push_back(controlRelease);
        controlReleasePending = false;
    }
    while (next < script.lines.size()) {
        const ReplayLine& line = script.lines[next];
        auto fail = [&](const std::string& problem) {
            error = script.file + ":" + std::to_string(line.number) + ": " + problem;
            return false;
        };
        // Done once for each line. A line that waits keeps its start time over the frames, or its
        // limit would never run out.
        if (!lineStarted) {
            std::uint64_t begins = previousFrame + 1;
            if (line.when == ReplayLine::When::After) begins = previousFrame + line.frames;
            if (line.when == ReplayLine::When::At) {
                // The parser knew just the earliest possible end; a wait that took longer shows up
                // here.
                if (line.frames < previousFrame)
                    return fail("frame " + std::to_string(line.frames) +
                                " has passed: the line before ended in frame " +
                                std::to_string(previousFrame));
                begins = line.frames;
            }
            // lineStarted is still false, so the next call works out the same start again.
            if (begins > frame) return true;
            lineStarted = true;
            lineStart = frame;
            lineStartTime = world.Time();
        }
        std::string problem;
        bool failed = false;
        // False has two meanings: the line needs more frames, or it failed, which `failed` tells
        // apart.
        if (!RunLine(line, frame, world, due, problem, failed)) {
            if (failed) return fail(problem);
            return true;
        }
        // The next line takes its own start time, and may still run in this frame if its time
        // allows.
        lineStarted = false;
        ++next;
    }
    return true;
}

// Does what the line can do in this frame. Every path that returns true must first set
// previousFrame to the frame the line ends in, because the next line's start is counted from it:
// this frame, or the next one when a release is still to come.
bool ReplayPlayer::RunLine(const ReplayLine& line, std::uint64_t frame, const ReplayWorld& world,
                           Due& due, std::string& problem, bool& failed) {
    using LineKind = ReplayLine::Kind;
    const double elapsed = world.Time() - lineStartTime;
    // Just the scene and idle waits read this; for other lines the limit is 0 and the value means
    // nothing.
    const bool overdue = elapsed > line.limit + TimeSlack;
    const std::string limit = FormatNumber(line.limit) + " s";
    // The line's own time, as the file gives it, for the lines that replace it.
    auto time = [&]() -> std::string {
        if (line.when == ReplayLine::When::After) return "+" + std::to_string(line.frames) + " ";
        if (line.when == ReplayLine::When::At) return std::to_string(line.frames) + " ";
        return "";
    };
    const bool byPad = tapsByPad && (line.kind == LineKind::Tap || line.kind == LineKind::Pointer);
    if (byPad && line.kind == LineKind::Pointer && line.pointer != Kind::Down) {
        // A raw move or release: A's own release stands for it; the frame it took is kept.
        rewritten[line.number] = {time() + "wait seconds 0"};
        previousFrame = frame;
        return true;
    }
    if (byPad) {
        if (frame < padNextPress) return false;
        std::string path = line.name;
        // A tap names its object, while a raw press has just a point, so the game is asked what
        // lies there. This happens again before each press, as the screen may have changed.
        if (line.kind == LineKind::Pointer && !world.PathAt(line.position, path, problem)) {
            problem = "a press at " + FormatNumber(line.position.x) + " " +
                      FormatNumber(line.position.y) + ": " + problem;
            failed = true;
            return false;
        }
        platform::Control press = platform::Control::None;
        // Ends the run with an error if the focus keeps moving without reaching the object. The
        // final Accept counts too.
        constexpr int MostPresses = 60;
        // Just one press is asked for at a time, from where the focus is now, so the way is found
        // step by step.
        if (!world.NextPadPress(path, press, problem) || padPresses >= MostPresses) {
            problem = "by the controller, " + path + ": " +
                      (padPresses >= MostPresses
                           ? "not reached in " + std::to_string(MostPresses) + " presses"
                           : problem);
            failed = true;
            return false;
        }
        const std::string button(platform::NameOf(platform::ControlEvent::Device::Pad, press));
        auto& lines = rewritten[line.number];
        // The first press starts the list anew and raises the count to 1, which the next line
        // tests. It carries the line's own time, the later ones "+1": "30 tap Bedroom/Door" may
        // become "30 pad dpright", "+1 pad dpright", "+1 pad a".
        if (padPresses++ == 0) lines.clear();
        lines.push_back((padPresses == 1 ? time() : std::string("+1 ")) + "pad " + button);
        using Device = platform::ControlEvent::Device;
        due.controls.push_back({frame, {Device::Pad, button, 1}});
        controlRelease = {frame + 1, {Device::Pad, button, 0}};
        controlReleasePending = true;
        if (press != platform::Control::Accept) {
            // A press in frame 10 is released in 11 and the next comes in 12. That is what "+1"
            // means in the rewritten text, where a press ends with its release.
            padNextPress = frame + 2;
            return false;
        }
        // The count belongs to one line and must start at 0 for the next.
        padPresses = 0;
        previousFrame = frame + 1;
        return true;
    }
    switch (line.kind) {
        case LineKind::Control:
            due.controls.push_back({frame, line.control});
            if (line.press) {
                // The same device and name with value 0. Lines that say "down" or "up" skip this
                // and send one event.
                platform::ControlEvent up = line.control;
                up.value = 0;
                controlRelease = {frame + 1, up};
                controlReleasePending = true;
                previousFrame = frame + 1;
                return true;
            }
            break;
        case LineKind::Pointer:
            due.events.push_back({frame, line.pointer, line.position, line.touch});
            break;
        case LineKind::Tap: {
            platform::Vector2 point;
            // Asked when the line runs, so the tap lands where the object is in this frame.
            if (!world.TapPoint(line.name, point, problem)) {
                problem = "tap " + line.name + ": " + problem;
                failed = true;
                return false;
            }
            // A mouse comes over the object first (hover), a finger just lands.
            if (!line.touch) due.events.push_back({frame, Kind::Move, point, false});
            due.events.push_back({frame, Kind::Down, point, line.touch});
            // Released at the point of the press, even if the object moves in between. Done stays
            // false until this was fed.
            release = {frame + 1, Kind::Up, point, line.touch};
            releasePending = true;
            previousFrame = frame + 1;
            return true;
        }
        case LineKind::Mark:
            due.marks.push_back(line.name);
            break;
        case LineKind::WaitSeconds:
            // Ten steps of 0.1 add up to 0.9999999999999999; without the slack "wait seconds 1"
            // could take one frame more.
            if (elapsed < line.seconds - TimeSlack) return false;
            break;
        case LineKind::WaitScene: {
            const std::string active = world.ActiveScene();
            const bool transition = world.TransitionRunning();
            // The name alone is not enough, since a transition may still be running. This is
            // tested before the limit, so a scene reached in the very frame the limit passes still
            // counts.
            if (active == line.name && !transition) break;
            if (!overdue) return false;
            problem = "wait scene " + line.name + ": not reached within " + limit +
                      " (the active scene is " + (active.empty() ? "none" : Quoted(active)) +
                      (transition ? ", a transition is running)" : ")");
            failed = true;
            return false;
        }
        case LineKind::WaitIdle: {
            const std::string busy = world.Busy();
            // Tested before the limit here too.
            if (busy.empty()) break;
            if (!overdue) return false;
            problem = "wait idle: still busy after " + limit + ": " + busy;
            failed = true;
            return false;
        }
    }
    // Lines that left the switch by break end in this frame.
    previousFrame = frame;
    return true;
}

bool ReplayRecorder::Open(const std::string& file, const Window& window, std::string& error) {
    // Kept for the message of Close.
    path = file;
    out.open(file, std::ios::trunc);
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    // Both header lines start with '#', so the parser skips them when the recording is replayed.
    out << "# threerooms replay: FRAME down|up|move X Y [touch], X Y on the 1920x1080 screen; "
           "FRAME key|pad NAME down|up\n"
        << "# recorded in a " << window.width << "x" << window.height << " window, at X * "
        << window.scale << " + " << window.offsetX << ", Y * " << window.scale << " + "
        << window.offsetY << "\n";
    return true;
}

void ReplayRecorder::Write(const ReplayEvent& event) {
    // Without an open file this does nothing, so callers need not ask whether a recording runs. A
    // failed write is not reported here but stays set in the stream until Close.
    if (out.is_open()) out << FormatReplayEvent(event) << '\n';
}

void ReplayRecorder::Write(const ReplayControl& control) {
    if (out.is_open()) out << FormatReplayControl(control) << '\n';
}

bool ReplayRecorder::Close(std::string& error) {
    // Nothing was opened, or it is closed already: no error.
    if (!out.is_open()) return true;
    out.close();
    // Closing flushes the buffer, so a full disk may show just now; earlier write failures are
    // still set and are reported here as well.
    if (out.fail()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
