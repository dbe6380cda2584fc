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

}  // namespace
