// Replay files: each line form, the bad ones, when lines happen, and what a
// tap presses in a running engine.
#include <gtest/gtest.h>

#include <map>

#include "app/Replay.h"
#include "app/ReplayWorld.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/world/BoxCollider2D.h"

namespace {

using Kind = platform::PointerEvent::Kind;
using LineKind = ReplayLine::Kind;
using When = ReplayLine::When;

// Builds the line a parse is expected to give. The number is 1 until a test sets another, because
// whole lines are compared with ==.
ReplayLine Line(LineKind kind, When when = When::Next, std::uint64_t frames = 0) {
    ReplayLine line;
    line.number = 1;
    line.kind = kind;
    line.when = when;
    line.frames = frames;
    // A wait for a scene or for idle written without "limit" gets the default, so the expected
    // line needs it too. "wait seconds" has no limit to fill in.
    if (kind == LineKind::WaitScene || kind == LineKind::WaitIdle) line.limit = DefaultWaitLimit;
    return line;
}

// The name "r.replay" given here is the one that turns up in the error texts expected further
// down.
ReplayScript Parse(const std::string& text) {
    ReplayScript script;
    std::string error;
    // A function that returns a value cannot use ASSERT, so after a failed parse the test goes on
    // with whatever the script holds.
    EXPECT_TRUE(ParseReplay(text, "r.replay", script, error)) << text << ": " << error;
    return script;
}

TEST(ReplayParse, ReadsEveryLineForm) {
    auto pointer = [](When when, std::uint64_t frames, Kind kind, float x, float y, bool touch) {
        ReplayLine line = Line(LineKind::Pointer, when, frames);
        line.pointer = kind;
        line.position = {x, y};
        line.touch = touch;
        return line;
    };
    auto named = [](LineKind kind, std::string name, When when = When::Next) {
        ReplayLine line = Line(kind, when);
        line.name = std::move(name);
        return line;
    };
    ReplayLine touchTap = named(LineKind::Tap, "Persistent/Bar/Slot", When::After);
    touchTap.touch = true;
    ReplayLine limited = named(LineKind::WaitScene, "Flower_main");
    limited.limit = 2.5;
    // "+0" is When::After with 0 frames, which differs from When::Next: it means the same frame as
    // the end of the line before, not the one following it.
    ReplayLine idle = Line(LineKind::WaitIdle, When::After, 0);
    idle.limit = 10;
    ReplayLine seconds = Line(LineKind::WaitSeconds, When::At, 7);
    seconds.seconds = 0.25;
    using Device = platform::ControlEvent::Device;
    // The value is 1 for down, 0 for up, and -1, 0 or 1 for a stick axis. `press` is true when
    // neither down nor up is written, and then the release follows by itself.
    auto control = [](When when, std::uint64_t frames, Device device, std::string name, int value,
                      bool press) {
        ReplayLine line = Line(LineKind::Control, when, frames);
        line.control = {device, std::move(name), value};
        line.press = press;
        return line;
    };

    const std::vector<std::pair<std::string, ReplayLine>> cases = {
        {"10 down 960.5 860", pointer(When::At, 10, Kind::Down, 960.5f, 860, false)},
        {"  3\tmove 1 2 touch  # a finger", pointer(When::At, 3, Kind::Move, 1, 2, true)},
        {"+4 up 5 6", pointer(When::After, 4, Kind::Up, 5, 6, false)},
        {"move 5 6", pointer(When::Next, 0, Kind::Move, 5, 6, false)},
        {"tap Bedroom/BedsideDrawer", named(LineKind::Tap, "Bedroom/BedsideDrawer")},
        {"+0 tap Persistent/Bar/Slot touch", touchTap},
        {"wait scene Bedroom", named(LineKind::WaitScene, "Bedroom")},
        {"wait scene Flower_main limit 2.5", limited},
        {"+0 wait idle limit 10", idle},
        {"7 wait seconds 0.25", seconds},
        {"mark new-game_2", named(LineKind::Mark, "new-game_2")},
        {"key Right", control(When::Next, 0, Device::Key, "Right", 1, true)},
        {"+2 pad dpright down", control(When::After, 2, Device::Pad, "dpright", 1, false)},
        {"9 key Escape up", control(When::At, 9, Device::Key, "Escape", 0, false)},
        {"pad leftx -1", control(When::Next, 0, Device::Pad, "leftx", -1, false)},
        {"pad lefty 0", control(When::Next, 0, Device::Pad, "lefty", 0, false)},
    };
    for (const auto& [text, expected] : cases) {
        // The empty line and the comment in front yield no lines of the script but are counted, so
        // the line under test is number 3.
        ReplayScript script = Parse("\n# comment\n" + text);
        ASSERT_EQ(script.lines.size(), 1u) << text;
        ReplayLine want = expected;
        want.number = 3;
        EXPECT_EQ(script.lines[0], want) << text;
    }
}

TEST(ReplayParse, RefusesBadLinesNamingFileAndLine) {
    // The second string need only be part of the message, so cases that share a cause can name
    // just the piece that matters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"10 tap", "expected \"tap SCENE/OBJECT [touch]\""},
        {"tap Bedroom", "tap \"Bedroom\": expected SCENE/OBJECT"},
        {"tap Bedroom//Door", "expected SCENE/OBJECT"},
        {"tap /Door", "expected SCENE/OBJECT"},
        {"tap Bedroom/Door finger", "unknown flag \"finger\""},
        {"0 down 1 2", "frame \"0\" is not a number from 1"},
        {"-3 down 1 2", "unknown line \"-3\""},
        {"+x down 1 2", "\"+x\" is not +N"},
        {"12", "a time and nothing to do at it"},
        {"10 press 1 2", "unknown line \"press\""},
        {"10 down 1", "expected \"down X Y [touch]\""},
        {"10 down 1 y", "X and Y must be numbers"},
        {"10 down 1 2 finger", "unknown flag \"finger\""},
        {"wait", "expected \"wait scene NAME\", \"wait seconds S\" or \"wait idle\""},
        {"wait scene", "expected \"wait scene NAME [limit S]\""},
        {"wait scene Bedroom 5", "unexpected \"5\": a wait may end with \"limit S\""},
        {"wait idle limit 0", "limit \"0\" is not a number of seconds above 0"},
        {"wait idle limit -1", "is not a number of seconds above 0"},
        {"wait seconds", "expected \"wait seconds S\""},
        {"wait seconds -1", "seconds \"-1\" is not a number of seconds"},
        {"wait seconds inf", "is not a number of seconds"},
        {"mark 2nd", "expected \"mark NAME\""},
        {"mark a b", "expected \"mark NAME\""},
        {"mark start", "mark \"start\" is there already"},
        {"5 down 1 2", "frame 5 comes before frame 12 of the line before"},
        {"key Q", "the game does not use the key \"Q\""},
        {"pad Right", "the game does not use the pad \"Right\""},
        {"key Right sideways", "expected \"key NAME [down|up]\""},
        {"pad", "expected \"pad NAME [down|up]\" or \"pad leftx|lefty -1|0|1\""},
        {"pad leftx 0.5", "the stick's leftx takes -1, 0 or 1"},
        {"pad lefty", "the stick's lefty takes -1, 0 or 1"},
    };
    for (const auto& [text, problem] : cases) {
        ReplayScript script;
        std::string error;
        EXPECT_FALSE(
            ParseReplay("10 tap Demo/Button\nmark start\n" + text, "r.replay", script, error))
            << text;
        // rfind from position 0 finds the text only at the start, so the message must begin with
        // the file and the line.
        EXPECT_EQ(error.rfind("r.replay:3: ", 0), 0u) << text << " -> " << error;
        EXPECT_NE(error.find(problem), std::string::npos) << text << " -> " << error;
    }
}

TEST(ReplayParse, RecordedLinesReadBackAsTheSameEvents) {
    // 123.25 has an exact binary form, so the position can be compared with == after the trip
    // through text.
    const ReplayEvent event{42, Kind::Up, {123.25f, 7}, true};
    ReplayScript script = Parse(FormatReplayEvent(event));
    ASSERT_EQ(script.lines.size(), 1u);
    const ReplayLine& line = script.lines[0];
    // A recorded line carries its own frame number and does not depend on the length of the line
    // before it.
    EXPECT_EQ(line.when, When::At);
    EXPECT_EQ(line.frames, 42u);
    EXPECT_EQ(line.pointer, Kind::Up);
    EXPECT_EQ(line.position, event.position);
    EXPECT_TRUE(line.touch);
    using Device = platform::ControlEvent::Device;
    for (const ReplayControl& control :
         {ReplayControl{7, {Device::Key, "Tab", 1}}, ReplayControl{8, {Device::Pad, "a", 0}},
          ReplayControl{9, {Device::Pad, "lefty", -1}}}) {
        ReplayScript again = Parse(FormatReplayControl(control));
        ASSERT_EQ(again.lines.size(), 1u);
        EXPECT_EQ(again.lines[0].frames, control.frame);
        EXPECT_EQ(again.lines[0].control, control.event);
        // The record holds the down and the up as separate lines. Read back as a whole press, a
        // down would bring a second release with it.
        EXPECT_FALSE(again.lines[0].press);
    }
}

// A game that the test moves by hand: the clock is a frame count.
struct FakeWorld : ReplayWorld {
    double Time() const override { return time; }
    // One name stands for a scene that does not exist; any other is accepted, whether or not the
    // world has points in it.
    bool SceneExists(std::string_view scene) const override { return scene != "Nowhere"; }
    bool TapPoint(std::string_view path, platform::Vector2& point,
                  std::string& problem) const override {
        auto found = points.find(std::string(path));
        if (found == points.end()) {
            problem = "no such object";
            return false;
        }
        point = found->second;
        return true;
    }
    std::string ActiveScene() const override { return active; }
    bool TransitionRunning() const override { return transition; }
    std::string Busy() const override { return busy; }
    // The focus needs `padMoves` presses to the right to reach any object, then A.
    bool NextPadPress(std::string_view path, platform::Control& press,
                      std::string& problem) const override {
        // Uses the same table as TapPoint, so an object without a point cannot be reached by the
        // pad either.
        if (!points.count(std::string(path))) {
            problem = "not a target";
            return false;
        }
        // Tells the next press but does not count it. Play lowers padMoves when it sees the press
        // go down, as a moving focus would.
        press = padMoves > 0 ? platform::Control::Right : platform::Control::Accept;
        return true;
    }
    // TapPoint the other way round: from a raw pointer position to the object there. The match is
    // exact, so a press at 100 200 finds Room/Door and one a pixel beside it finds nothing.
    bool PathAt(platform::Vector2 point, std::string& path, std::string& problem) const override {
        for (const auto& [name, at] : points)
            if (at == point) {
                path = name;
                return true;
            }
        problem = "nothing there";
        return false;
    }

    mutable int padMoves = 0;  // made fewer by each press the player hands out
    double time = 0;
    std::map<std::string, platform::Vector2> points{{"Room/Door", {100, 200}}};
    std::string active = "Menu";
    bool transition = false;
    // Empty means idle; otherwise it is the reason that a failed wait puts in its message.
    std::string busy;
};

// Runs the replay from frame 1 to `last`, a step of 0.1 s per frame; `change`
// may alter the world before each frame. Events as "FRAME kind X Y", marks as
// "FRAME mark NAME"; the error, if any, ends the list.
std::vector<std::string> Play(const std::string& text, std::uint64_t last, FakeWorld& world,
                              const std::function<void(std::uint64_t)>& change = {},
                              ReplayPlayer* byPad = nullptr) {
    // The text is parsed even when the caller brings a player, but then that player does the work,
    // so the caller can ask it for the rewritten replay afterwards.
    ReplayPlayer own(Parse(text));
    ReplayPlayer& player = byPad ? *byPad : own;
    std::vector<std::string> seen;
    for (std::uint64_t frame = 1; frame <= last; ++frame) {
        // Frame 1 is at time 0, so frame 11 is at 1.0 s. The expected frames of the waits below
        // rest on this.
        world.time = (frame - 1) * 0.1;
        // Runs before the player looks at the world, so a change made for frame 20 already counts
        // in frame 20.
        if (change) change(frame);
        ReplayPlayer::Due due;
        std::string error;
        // A failure ends the run, which makes its message the last entry of the list.
        if (!player.Advance(frame, world, due, error)) {
            seen.push_back(std::to_string(frame) + " " + error);
            break;
        }
        for (const auto& e : due.events) {
            // The player must stamp what it hands out with the frame it was asked for.
            EXPECT_EQ(e.frame, frame);
            const char* kind = e.kind == Kind::Down ? "down" : e.kind == Kind::Up ? "up" : "move";
            seen.push_back(std::to_string(frame) + " " + kind + " " +
                           std::to_string(int(e.position.x)) + " " +
                           std::to_string(int(e.position.y)) + (e.touch ? " touch" : ""));
        }
        for (const auto& c : due.controls) {
            EXPECT_EQ(c.frame, frame);
            seen.push_back(std::to_string(frame) + " " +
                           std::string(platform::DeviceName(c.event.device)) + " " + c.event.name +
                           " " + std::to_string(c.event.value));
            // Stands in for the game's focus: the press (value 1) moves it one step, the release
            // (value 0) does not.
            if (c.event.value == 1 && c.event.name == "dpright") --world.padMoves;
        }
        // Marks are listed after the events and controls of their frame, whatever the order of the
        // lines in the script.
        for (const auto& mark : due.marks) seen.push_back(std::to_string(frame) + " mark " + mark);
    }
    return seen;
}

TEST(ReplayPlayer, EachLineFollowsTheOneBefore) {
    FakeWorld world;
    // The room comes up with frame 20; its transition runs until frame 25.
    auto seen = Play(
        "10 move 1 2\n"
        "+0 down 1 2\n"
        "tap Room/Door\n"
        "wait scene Room\n"
        "mark in\n"
        "+3 up 5 5\n"
        "tap Room/Door touch\n"
        "+0 wait seconds 0.5\n"
        "40 down 7 7\n",
        45, world, [&](std::uint64_t frame) {
            // The wait needs the scene to be active and the transition to be over. Active from 20
            // but in transition up to 24, the room is first ready in 25, and the mark follows in
            // 26.
            if (frame == 20) world.active = "Room";
            world.transition = frame >= 20 && frame < 25;
        });
    // "+3" counts from the mark at 26 and gives 29. "+0" after a tap counts from the frame in
    // which the tap lets go, here 31.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "10 move 1 2", "10 down 1 2",                           //
                        "11 move 100 200", "11 down 100 200", "12 up 100 200",  // tap
                        "26 mark in",                                           // waited to 25
                        "29 up 5 5",                                            //
                        "30 down 100 200 touch", "31 up 100 200 touch",         // no hover
                        "40 down 7 7",  // 0.5 s from frame 31 ended in frame 36
                    }));
}

TEST(ReplayPlayer, AKeyLineIsPressedAndLetGoLikeATap) {
    FakeWorld world;
    auto seen = Play("5 key Right\nkey Return down\n+3 key Return up\n+0 pad leftx 1\n", 20, world);
    // The whole press of Right takes frames 5 and 6, so Return goes down in 7. A line with "down"
    // is a single event, so "+3" counts from 7 to 10, and "+0" puts the stick in that same frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"5 key Right 1", "6 key Right 0", "7 key Return 1",
                                              "10 key Return 0", "10 pad leftx 1"}));
}

TEST(ReplayPlayer, TapsPlayedByThePadAreRewrittenAsThePressesThatDidTheSame) {
    const std::string original =
        "# a room\n"
        "tap Room/Door\n"
        "+10 tap Room/Door  # again\n"
        "move 100 200\n"
        "+0 down 100 200\n"
        "+1 up 100 200\n"
        "mark done\n";
    FakeWorld world;
    // Two steps to the right, then A: the first tap takes three presses of two frames, frames 1 to
    // 6.
    world.padMoves = 2;
    ReplayPlayer player(Parse(original));
    player.SetTapsByPad(true);
    // The player is made from the same text that Play is given, because Rewrite later matches what
    // was pressed to the lines of that text.
    auto played = Play(
        original, 40, world,
        [&](std::uint64_t frame) {
            // Between the two taps the focus is put one step away again. The second tap starts at
            // 6 + 10 = 16 and so needs one move and an A.
            if (frame == 10) world.padMoves = 1;
        },
        &player);
    // With padMoves at 0 the raw press becomes an A alone. The move at 20 produces no event, the
    // down in the same frame becomes the press that ends in 21, the up line stands at 22, and the
    // mark comes in 23.
    EXPECT_EQ(played, (std::vector<std::string>{
                          "1 pad dpright 1", "2 pad dpright 0",  // two moves, then A
                          "3 pad dpright 1", "4 pad dpright 0", "5 pad a 1", "6 pad a 0",
                          "16 pad dpright 1", "17 pad dpright 0", "18 pad a 1", "19 pad a 0",
                          "20 pad a 1", "21 pad a 0",  // the raw press: already there
                          "23 mark done"}));
    const std::string rewritten = player.Rewrite(original);
    // Lines that press nothing by pad become "wait seconds 0", which keeps their frame so that
    // later lines do not shift. Comments on their own line and marks stay; the remark behind the
    // second tap goes with the tap it belonged to.
    EXPECT_EQ(rewritten,
              "# a room\n"
              "pad dpright\n+1 pad dpright\n+1 pad a\n"
              "+10 pad dpright\n+1 pad a\n"
              "wait seconds 0\n"
              "+0 pad a\n"
              "+1 wait seconds 0\n"
              "mark done\n");
    // Played as it is written, the new replay makes the same presses in the same frames.
    FakeWorld again;
    // The new world starts with padMoves at 0 and counts below it, which does no harm: written pad
    // lines do not ask where the focus is.
    EXPECT_EQ(Play(rewritten, 40, again), played);
}

TEST(ReplayPlayer, WaitsEndWhenTheGameIsThere) {
    FakeWorld world;
    world.busy = "a routine";
    auto seen = Play("wait idle\nmark idle\nwait seconds 1\nmark later\n", 40, world,
                     [&](std::uint64_t frame) {
                         if (frame == 8) world.busy.clear();
                     });
    // Idle from frame 8, so the mark is in 9. The next wait starts in frame 10 at 0.9 s, is over
    // at 1.9 s in frame 20, and its mark comes in 21.
    EXPECT_EQ(seen, (std::vector<std::string>{"9 mark idle", "21 mark later"}));
}

TEST(ReplayPlayer, FailuresStopTheRunNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap Room/Window", "2 r.replay:2: tap Room/Window: no such object"},
        // 60 s of 0.1 s frames: still waiting in frame 602, over in 603.
        {"wait scene Room",
         "603 r.replay:2: wait scene Room: not reached within 60 s "
         "(the active scene is \"Menu\", a transition is running)"},
        {"wait idle limit 1", "13 r.replay:2: wait idle: still busy after 1 s: a routine"},
        {"wait seconds 1\n5 up 1 1",
         "12 r.replay:3: frame 5 has passed: the line before "
         "ended in frame 12"},
    };
    for (const auto& [text, failure] : cases) {
        FakeWorld world;
        // Both are set for the whole run, so the waits for a scene and for idle cannot end and
        // their messages have a state to report.
        world.transition = true;
        world.busy = "a routine";
        // 700 frames are enough for the default limit of 60 s, which runs out in frame 603.
        auto seen = Play("1 move 1 1\n" + text, 700, world);
        // back() on an empty list is undefined, so the test has to stop here first.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), failure) << text;
    }
}

TEST(ReplayPlayer, ScenesAreCheckedBeforeTheRun) {
    FakeWorld world;
    std::string error;
    // No frame is played: the scenes named by taps and waits are looked up in advance, so a
    // misspelt one does not show up only after minutes of play.
    EXPECT_TRUE(ReplayPlayer(Parse("tap Room/Door\nwait scene Menu\n")).CheckScenes(world, error));
    EXPECT_FALSE(
        ReplayPlayer(Parse("tap Room/Door\n\nwait scene Nowhere\n")).CheckScenes(world, error));
    EXPECT_EQ(error,
              "r.replay:3: there is no scene \"Nowhere\" (no file scenes/Nowhere.scene.json)");
    EXPECT_FALSE(ReplayPlayer(Parse("tap Nowhere/Door\n")).CheckScenes(world, error));
    EXPECT_EQ(error.rfind("r.replay:1: there is no scene \"Nowhere\"", 0), 0u) << error;
}

// Gives the engine a routine that stays busy until it is stopped.
class Looper : public platform::Component {
public:
    platform::StepRoutine Loop() {
        // Each co_await hands control back until the next frame; without it the loop would never
        // return to the engine.
        for (;;) co_await platform::NextFrame{};
    }
};

// A code-built room: a door (collider with an offset), a button (UI rect
// with a label child), things that cannot be tapped, and a looping routine.
class EngineWorld : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene& room = game.GetEngine().CreateScene("Room");
        auto& door = room.AddRoot("Door");
        door.SetPosition({400, 300, 0});
        auto& collider = door.AddComponent<platform::BoxCollider2D>();
        collider.size = {100, 200};
        // The offset moves the box away from the object, so its centre is at 400 + 10 and 300 -
        // 20. A tap at the object's own position would not be at the centre.
        collider.offset = {10, -20};
        auto& ui = room.AddRoot("UI");
        ui.AddComponent<platform::Canvas>();
        auto& button = ui.AddChild("Button");
        button.SetPosition({960, 900, 0});
        button.AddComponent<platform::UiRect>().size = {300, 100};
        // The label has no position of its own, so it shares the button's centre and, as its
        // child, lies on top of it.
        button.AddChild("Label").AddComponent<platform::UiRect>().size = {200, 60};
        auto& hidden = room.AddRoot("Hidden");
        hidden.AddChild("Lamp").AddComponent<platform::BoxCollider2D>();
        // The lamp itself stays active; it is the inactive parent that must make it unreachable.
        hidden.SetActive(false);
        room.AddRoot("Plain");
        room.AddRoot("Off").AddComponent<platform::BoxCollider2D>().enabled = false;
        auto& through = ui.AddChild("Through");
        through.SetPosition({1500, 200, 0});
        through.AddComponent<platform::UiRect>().raycastTarget = false;
        room.AddRoot("Away").SetPosition({-100, 50, 0});
        room.Find("Away")->AddComponent<platform::BoxCollider2D>();
        // A collider under the button's UI, and one under a later collider.
        room.AddRoot("Under").SetPosition({960, 900, 0});
        room.Find("Under")->AddComponent<platform::BoxCollider2D>();
        // Both colliders are at the same place, and the one added later is expected on top.
        // Swapping the names would swap which of them can be tapped.
        for (const char* name : {"Shadowed", "Cover"}) {
            room.AddRoot(name).SetPosition({1200, 500, 0});
            room.Find(name)->AddComponent<platform::BoxCollider2D>();
        }
        looper = &room.AddRoot("Looper").AddComponent<Looper>();
        // One frame has to run first, since Busy() otherwise answers "no frame has run yet".
        game.Step();
    }

    // Declared before `world`, which is built from this game's engine; members are made in the
    // order they are declared.
    platform::HeadlessGame game{{"", "", 1.0 / 60}};
    EngineReplayWorld world{game.GetEngine()};
    Looper* looper = nullptr;
};

TEST_F(EngineWorld, TapsTheCentreOfTheRectOrCollider) {
    const std::vector<std::pair<std::string, platform::Vector2>> cases = {
        {"Room/Door", {410, 280}},
        {"Room/UI/Button", {960, 900}},
        {"Room/UI/Button/Label", {960, 900}},
    };
    for (const auto& [path, expected] : cases) {
        platform::Vector2 point;
        std::string problem;
        EXPECT_TRUE(world.TapPoint(path, point, problem)) << path << ": " << problem;
        EXPECT_EQ(point, expected) << path;
    }
}

TEST_F(EngineWorld, RefusesWhatThePointerCannotPress) {
    // Most objects here have one thing wrong with them, so each message can be tied to its cause.
    // Under is covered by the Label and not by the Button, because the topmost element at the
    // point is named.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Elsewhere/Door", "the scene \"Elsewhere\" is not loaded (loaded: Room)"},
        {"Room/Window", "no object \"Window\" in the scene"},
        {"Room/Door/Knob", "no object \"Door/Knob\" in the scene"},
        {"Room/Hidden/Lamp", "the object is inactive"},
        {"Room/Plain", "it has neither a UiRect nor a BoxCollider2D"},
        {"Room/Off", "its BoxCollider2D is disabled"},
        {"Room/UI/Through", "its UiRect lets the pointer through (raycastTarget is false)"},
        {"Room/Away", "its centre is off the screen"},
        {"Room/Under", "its centre is covered by Room/UI/Button/Label"},
        {"Room/Shadowed", "its centre is covered by Room/Cover"},
    };
    for (const auto& [path, expected] : cases) {
        platform::Vector2 point;
        std::string problem;
        EXPECT_FALSE(world.TapPoint(path, point, problem)) << path;
        EXPECT_EQ(problem, expected) << path;
    }
}

TEST_F(EngineWorld, BusyWhileARoutineRunsAndIdleAfter) {
    EXPECT_EQ(world.Busy(), "");
    EXPECT_EQ(world.ActiveScene(), "Room");
    EXPECT_FALSE(world.TransitionRunning());
    // The id is kept because the endless routine has to be stopped by it before the world can be
    // idle again.
    const platform::RoutineId id = looper->StartRoutine(looper->Loop());
    game.Step();
    EXPECT_EQ(world.Busy(), "a routine of ? on Room/Looper");
    looper->StopRoutine(id);
    game.Step();
    EXPECT_EQ(world.Busy(), "");
}

// Builds its own game instead of using the fixture, whose SetUp has already run a frame.
TEST(EngineWorldStart, NotIdleBeforeTheFirstFrameNorWhileALoadWaits) {
    platform::HeadlessGame game({"", "", 1.0 / 60});
    EngineReplayWorld world(game.GetEngine());
    EXPECT_EQ(world.Busy(), "no frame has run yet");
    game.GetEngine().CreateScene("Room").AddRoot("Looper").AddComponent<Looper>();
    game.Step();
    EXPECT_EQ(world.Busy(), "");
    // The request is not followed by a Step, so it is still waiting when Busy() is asked, and it
    // does not matter that no such scene was made.
    game.GetEngine().LoadScene("Missing");
    EXPECT_EQ(world.Busy(), "a scene load or unload is pending");
}

}  // namespace
