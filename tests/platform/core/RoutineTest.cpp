/*
 * Checks how the engine drives coroutine routines and scene operations frame by frame. Routines on
 * a Runner component append lines to the shared trace, and each test compares that trace, or the
 * engine's own state, after stepping the game by hand. SetUp has to run first: it empties trace,
 * starts the engine, puts a Runner in a first scene and lets one frame pass, so tests count frames
 * from the current FrameIndex.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/platform/TestSupport.h"

using namespace platform;

namespace {

// Lives outside the fixture so that routines can write to it without a pointer to the test; it
// therefore outlasts a test.
std::vector<std::string> trace;

class Runner : public Component {
public:
    StepRoutine Inner() {
        trace.push_back("inner begins");
        co_await NextFrame{};
        trace.push_back("inner ends at frame " + std::to_string(GetEngine().FrameIndex()));
    }
    StepRoutine Outer() {
        trace.push_back("outer begins");
        // Inner runs up to its own NextFrame inside this await, so both "begins" lines are written
        // before Outer is suspended.
        co_await Inner();
        trace.push_back("outer resumes at frame " + std::to_string(GetEngine().FrameIndex()));
    }
    StepRoutine Waiter(double seconds) {
        co_await WaitForSeconds{seconds};
        trace.push_back("waited at " + std::to_string(GetEngine().FrameIndex()));
    }
    // Has no end of its own: it runs until the engine stops resuming it. The tick comes before the
    // await, so starting it already adds one.
    StepRoutine Ticker() {
        for (;;) {
            trace.push_back("tick");
            co_await NextFrame{};
        }
    }
    StepRoutine Immediate() {
        trace.push_back("immediate");
        co_return;
    }
    // The name is taken by value because it is used again after a suspension; a reference to the
    // caller's temporary string would dangle by then.
    StepRoutine Loader(std::string scene) {
        co_await GetEngine().LoadSceneAsync(scene);
        trace.push_back("loaded " + std::to_string(GetEngine().SceneCount()));
        co_await GetEngine().UnloadSceneAsync(scene);
        trace.push_back("unloaded " + std::to_string(GetEngine().SceneCount()));
    }
    StepRoutine SelfDisabling() {
        trace.push_back("before");
        // The object goes inactive while this routine is still running on it, so the coroutine has
        // to live on until it reaches the await below.
        Object().SetActive(false);
        co_await NextFrame{};
        trace.push_back("never");
    }
};

class Routines : public ::testing::Test, public testsupport::Fixture {
protected:
    void SetUp() override {
        trace.clear();
        Start();
        scene = &GetEngine().CreateScene("Code");
        runner = &scene->AddRoot("R").AddComponent<Runner>();
        game->Step();
    }
    Scene* scene = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner begins"}));
    runner->StartRoutine(runner->Immediate());
    EXPECT_EQ(trace.back(), "immediate");
}

TEST_F(Routines, AWaiterResumesInTheFrameTheAwaitedRoutineEnds) {
    runner->StartRoutine(runner->Outer());
    // Read before the step, since stepping advances the index.
    std::uint64_t next = GetEngine().FrameIndex() + 1;
    game->Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner begins",
                                               "inner ends at frame " + std::to_string(next),
                                               "outer resumes at frame " + std::to_string(next)}));
}

TEST_F(Routines, TheEngineKnowsWhenItNextHasWorkToDo) {
    EXPECT_EQ(GetEngine().SecondsUntilWork(), std::numeric_limits<double>::infinity())
        << "nothing waits: the loop may sleep until an event";
    runner->StartRoutine(runner->Waiter(2));
    EXPECT_NEAR(GetEngine().SecondsUntilWork(), 2, 1e-9);
    // 2 s less 0.5 s leaves 1.5 s. The tolerance of 0.02 is a little more than one frame of 1/60
    // s.
    game->RunFor(0.5);
    EXPECT_NEAR(GetEngine().SecondsUntilWork(), 1.5, 0.02);
    runner->StartRoutine(runner->Outer());
    EXPECT_EQ(GetEngine().SecondsUntilWork(), 0) << "a routine waits for the next frame";
    // The first of these steps ends Inner and Outer, so the next-frame wait is gone and the
    // Waiter's time counts again: 1.5 - 2/60, about 1.467 s.
    game->Step(2);
    EXPECT_NEAR(GetEngine().SecondsUntilWork(), 1.5 - 2.0 / 60, 0.02);
    // The Waiter still has over a second to go, yet the pending destruction brings the answer down
    // to 0.
    runner->Destroy();
    EXPECT_EQ(GetEngine().SecondsUntilWork(), 0) << "a destruction is due at the frame's end";
}

TEST_F(Routines, WaitForSecondsFollowsGameTime) {
    runner->StartRoutine(runner->Waiter(0.5));  // 30 frames of 1/60 s
    std::uint64_t start = GetEngine().FrameIndex();
    // 29 frames are about 0.483 s, just short of the 0.5 s; the 30th reaches it.
    game->Step(29);
    EXPECT_TRUE(trace.empty());
    game->Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"waited at " + std::to_string(start + 30)}));
}

TEST_F(Routines, RoutinesStopWhenTheComponentBecomesInactiveOrIsDestroyed) {
    runner->StartRoutine(runner->Ticker());
    game->Step(2);
    // One tick from the start call and one from each of the two steps.
    EXPECT_EQ(trace.size(), 3u);
    runner->Object().SetActive(false);
    game->Step(3);
    EXPECT_EQ(trace.size(), 3u);
    runner->Object().SetActive(true);  // not restarted by reactivation
    game->Step();
    EXPECT_EQ(trace.size(), 3u);

    runner->StartRoutine(runner->Ticker());  // ticks now
    runner->Object().Destroy();
    game->Step(3);  // ticks once more in this frame: destruction waits for its end
    EXPECT_EQ(trace.size(), 5u);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectStopsSafely) {
    runner->StartRoutine(runner->SelfDisabling());
    game->Step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    runner->Object().SetActive(false);
    LogCapture log;
    // Ticker() is called to make the argument, yet trace stays empty: making a routine runs none
    // of its body, and a refused start, reported as 0, does not either.
    EXPECT_EQ(runner->StartRoutine(runner->Ticker()), 0u);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains("StartRoutine refused"));
}

TEST_F(Routines, AsyncLoadAndUnloadAreAwaitable) {
    assets.Write("scenes/Other.scene.json", R"({ "objects": [ { "name": "X" } ] })");
    runner->StartRoutine(runner->Loader("Other"));
    EXPECT_TRUE(trace.empty());
    // The load has been requested but not carried out: the count is still the one scene from
    // SetUp.
    EXPECT_EQ(GetEngine().SceneCount(), 1);
    game->Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded 2"}));
    ASSERT_NE(GetEngine().GetScene("Other"), nullptr);
    EXPECT_EQ(GetEngine().SceneAt(1)->Name(), "Other");
    // The unload was requested during the previous step, when the routine resumed, so it takes
    // effect in this one.
    game->Step();
    EXPECT_EQ(trace.back(), "unloaded 1");
    EXPECT_EQ(GetEngine().GetScene("Other"), nullptr);
}

TEST_F(Routines, ActiveSceneIsTheFirstLoadedUntilSetAndFallsBackOnUnload) {
    assets.Write("scenes/Other.scene.json", R"({ "objects": [] })");
    EXPECT_EQ(GetEngine().ActiveScene(), scene);
    GetEngine().LoadScene("Other");  // direct load: there from the next frame
    EXPECT_EQ(GetEngine().GetScene("Other"), nullptr);
    game->Step();
    Scene* other = GetEngine().GetScene("Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(GetEngine().ActiveScene(), scene);
    EXPECT_TRUE(GetEngine().SetActiveScene(GetEngine().SceneAt(GetEngine().SceneCount() - 1)));
    EXPECT_EQ(GetEngine().ActiveScene(), other);
    // The returned operation is dropped here; the unload goes ahead without anyone awaiting it.
    GetEngine().UnloadSceneAsync("Other");
    game->Step();
    EXPECT_EQ(GetEngine().ActiveScene(), scene);
}

TEST_F(Routines, LoadingAnUnknownSceneFailsTheOperationAndLogs) {
    LogCapture log;
    // The operation is not awaited, so its failure is read from the handle after the step that
    // processes it.
    auto op = GetEngine().LoadSceneAsync("../etc/passwd");
    game->Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_EQ(op.Error(), "unknown scene \"../etc/passwd\"");
    EXPECT_TRUE(log.Contains("Scene load failed: unknown scene"));
}

}  // namespace
