#include "app/FramePacing.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Component.h"
#include "platform/headless/HeadlessGame.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

TEST(FramePacing, AStallIsCappedButAChosenSleepCountsInFull) {
    struct Case {
        double elapsed, slept, delta;
    };
    const Case cases[] = {
        {1.0 / 60, 0, 1.0 / 60},  // an ordinary frame
        {3.0, 0, LongestFrame},   // a drag of the window
        {0.52, 0.5, 0.52},        // slept through a still screen
        {3.5, 0.5, 0.5 + LongestFrame},
        {0.2, 0.5, 0.2},  // a clock that reads less than was slept
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FrameDelta(c.elapsed, c.slept), c.delta, 1e-12)
            << c.elapsed << " s, " << c.slept << " slept";
}

TEST(FramePacing, TheLoopWaitsOnlyOnAStillScreenWithNothingDue) {
    EXPECT_EQ(IdleWait(0.3, /*redrew=*/true), 0);
    EXPECT_EQ(IdleWait(0, false), 0);
    EXPECT_EQ(IdleWait(0.3, false), 0.3);
    EXPECT_EQ(IdleWait(Infinity, false), MaxIdleWait);
}

class Timer : public platform::Component {
public:
    platform::StepRoutine Wait(double seconds) {
        co_await platform::WaitForSeconds{seconds};
        firedAt = GetEngine().Time();
    }
    double firedAt = -1;
};

TEST(FramePacing, SleepingThroughAStillScreenKeepsTimersOnTime) {
    platform::HeadlessGame game({});
    platform::Engine& engine = game.GetEngine();
    Timer& timer = engine.CreateScene("Code").AddRoot("T").AddComponent<Timer>();
    game.Step();
    const double start = engine.Time();
    timer.StartRoutine(timer.Wait(1.25));
    // The main loop on a still screen: wait as told, then run a frame with the time slept.
    int frames = 0;
    while (timer.firedAt < 0 && frames < 20) {
        const double idle = IdleWait(engine.SecondsUntilWork(), /*redrew=*/false);
        engine.RunFrame(FrameDelta(idle + 0.001, idle));
        ++frames;
    }
    EXPECT_LE(frames, 4) << "three half-second waits and the frame that fires";
    EXPECT_NEAR(timer.firedAt - start, 1.25, 0.01);
}

}  // namespace
