#include "platform/sdl/SdlEventPump.h"

#include <gtest/gtest.h>

#include "platform/sdl/SdlEventInjection.h"
#include "tests/platform/sdl/SdlTestSupport.h"

namespace {

using namespace platform::sdl_injection;
using Kind = platform::PointerEvent::Kind;

struct Expected {
    Kind kind;
    float x, y;
    bool touch;
};

using EventPumpTest = sdltest::ScreenFixture;

TEST_F(EventPumpTest, MouseAndFirstFingerBecomeThePointer) {
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    platform::SdlEventPump pump(*screen);
    pump.Poll();  // whatever the window's opening queued

    PushMouseMotion(10, 20);
    PushMouseButton(Press::Down, 480, 270);
    PushMouseButton(Press::Down, 1, 1, /*fromTouch=*/true);  // SDL's copy of a finger: dropped
    PushMouseButton(Press::Up, 481, 271);
    PushFinger(FingerAction::Down, 5, 0.5f, 0.25f);
    PushFinger(FingerAction::Down, 6, 0.9f, 0.9f);  // a second finger: dropped
    PushFinger(FingerAction::Move, 6, 0.8f, 0.8f);
    PushFinger(FingerAction::Move, 5, 0.25f, 0.5f);
    PushFinger(FingerAction::Up, 6, 0.8f, 0.8f);
    PushFinger(FingerAction::Up, 5, 0.25f, 0.5f);
    PushFinger(FingerAction::Down, 9, 0.1f, 0.1f,
               /*fromMouse=*/true);                 // SDL's copy of the mouse: dropped
    PushFinger(FingerAction::Down, 6, 1.0f, 1.0f);  // once the first is up, another finger leads
    auto frame = pump.Poll();

    const std::vector<Expected> expected = {
        {Kind::Move, 10, 20, false},  {Kind::Down, 480, 270, false}, {Kind::Up, 481, 271, false},
        {Kind::Down, 480, 135, true}, {Kind::Move, 240, 270, true},  {Kind::Up, 240, 270, true},
        {Kind::Down, 960, 540, true},
    };
    ASSERT_EQ(frame.pointer.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame.pointer[i].kind, expected[i].kind);
        EXPECT_FLOAT_EQ(frame.pointer[i].position.x, expected[i].x);
        EXPECT_FLOAT_EQ(frame.pointer[i].position.y, expected[i].y);
        EXPECT_EQ(frame.pointer[i].touch, expected[i].touch);
    }
    EXPECT_FALSE(frame.quit);
    EXPECT_FALSE(frame.resized);
}

TEST_F(EventPumpTest, CloseBackKeysResizeAndTheWayToTheBackgroundAreReported) {
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    platform::SdlEventPump pump(*screen);
    std::vector<platform::AppEvent> urgent;
    pump.SetUrgentHandler([&](platform::AppEvent e) { urgent.push_back(e); });
    pump.Poll();
    PushWindowSizeChanged();
    auto resized = pump.Poll();
    EXPECT_TRUE(resized.resized);
    EXPECT_FALSE(resized.quit);
    // The back keys go back; they do not close the window.
    for (BackKey key : {BackKey::Android, BackKey::Escape}) {
        PushBackKey(key);
        auto frame = pump.Poll();
        EXPECT_TRUE(frame.back);
        EXPECT_FALSE(frame.quit);
    }
    EXPECT_TRUE(urgent.empty());
    // Told at once, from inside the poll.
    PushWillEnterBackground();
    EXPECT_FALSE(pump.Poll().quit);
    EXPECT_EQ(urgent, std::vector{platform::AppEvent::EnteringBackground});
    PushQuit();
    auto closed = pump.Poll();
    EXPECT_TRUE(closed.quit);
    EXPECT_FALSE(closed.back);
}

using Device = platform::ControlEvent::Device;

TEST_F(EventPumpTest, KeysBecomeControlsByTheirNamesAndEscGoesBack) {
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    platform::SdlEventPump pump(*screen);
    pump.Poll();
    PushKey("Right", Press::Down);
    PushKey("Right", Press::Down, false, /*repeat=*/true);  // the keyboard's repeat: not a press
    PushKey("Right", Press::Up);
    PushKey("Keypad Enter", Press::Down);
    PushKey("Tab", Press::Down, /*shift=*/true);
    PushKey("Tab", Press::Up);  // Shift let go first: still the same key's release
    PushKey("Q", Press::Down);  // not the game's
    PushKey("H", Press::Down);
    auto frame = pump.Poll();
    const std::vector<platform::ControlEvent> expected = {
        {Device::Key, "Right", 1},    {Device::Key, "Right", 0},    {Device::Key, "Return", 1},
        {Device::Key, "ShiftTab", 1}, {Device::Key, "ShiftTab", 0}, {Device::Key, "H", 1}};
    EXPECT_EQ(frame.controls, expected);
    EXPECT_FALSE(frame.back);
    PushKey("Escape", Press::Down);
    auto escape = pump.Poll();
    EXPECT_TRUE(escape.back);
    EXPECT_EQ(escape.controls, (std::vector<platform::ControlEvent>{{Device::Key, "Escape", 1}}));
}

TEST_F(EventPumpTest, AControllerPluggedInIsHeardAndPulledOutIsLetGo) {
    auto screen = OpenScreen(960, 540);
    ASSERT_TRUE(screen);
    platform::SdlEventPump pump(*screen);
    pump.Poll();
    ASSERT_EQ(pump.OpenControllers(), 0u);
    const int pad = AttachVirtualController();
    ASSERT_GE(pad, 0);
    pump.Poll();  // the device-added event opens it
    EXPECT_EQ(pump.OpenControllers(), 1u);

    SetVirtualButton(pad, "dpright", true);
    pump.Poll();
    SetVirtualButton(pad, "dpright", false);
    SetVirtualButton(pad, "b", true);
    auto frame = pump.Poll();
    EXPECT_TRUE(frame.back);
    // The stick: past half its travel it is pushed, back under a third it is released.
    SetVirtualAxis(pad, "leftx", -0.4f);
    pump.Poll();
    SetVirtualAxis(pad, "leftx", -0.9f);
    auto pushed = pump.Poll();
    SetVirtualAxis(pad, "leftx", -0.4f);  // between the two: still pushed
    auto between = pump.Poll();
    SetVirtualAxis(pad, "leftx", 0.1f);
    auto released = pump.Poll();
    // In the order of SDL's buttons, B before the D-pad.
    EXPECT_EQ(frame.controls, (std::vector<platform::ControlEvent>{{Device::Pad, "b", 1},
                                                                   {Device::Pad, "dpright", 0}}));
    EXPECT_EQ(pushed.controls, (std::vector<platform::ControlEvent>{{Device::Pad, "leftx", -1}}));
    EXPECT_TRUE(between.controls.empty());
    EXPECT_EQ(released.controls, (std::vector<platform::ControlEvent>{{Device::Pad, "leftx", 0}}));

    DetachVirtualController(pad);
    pump.Poll();
    EXPECT_EQ(pump.OpenControllers(), 0u);
}

}  // namespace
