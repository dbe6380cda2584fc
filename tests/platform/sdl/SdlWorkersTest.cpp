#include "platform/sdl/SdlWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using platform::SdlWorkers;

// A gate a job waits at until the test opens it (never longer than a few seconds).
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    void Open() {
        {
            std::lock_guard guard(lock);
            open = true;
        }
        changed.notify_all();
    }
    bool Wait() {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(5), [&] { return open; });
    }
};

TEST(SdlWorkers, AJobGivenUpBeforeAWorkerTookItIsNotRun) {
    SdlWorkers workers(1);
    workers.Hold(true);
    std::atomic<bool> ran{false};
    workers.Submit([&] { ran = true; }).reset();
    auto kept = workers.Submit([] {});
    workers.Hold(false);
    workers.Finish(*kept);
    auto after = workers.Submit([] {});
    workers.Finish(*after);  // one worker, in order: the given-up job would have run by now
    EXPECT_FALSE(ran);
}

TEST(SdlWorkers, BigJobsRunOneAtATimeAndSmallOnesPassThem) {
    SdlWorkers workers(2);
    Gate firstMayEnd;
    std::atomic<int> bigAtOnce{0}, mostBigAtOnce{0};
    auto big = [&](bool waits) {
        return [&, waits] {
            const int now = ++bigAtOnce;
            int most = mostBigAtOnce.load();
            while (now > most && !mostBigAtOnce.compare_exchange_weak(most, now)) {
            }
            if (waits) firstMayEnd.Wait();
            --bigAtOnce;
        };
    };
    auto first = workers.Submit(big(true), true);
    auto second = workers.Submit(big(false), true);
    // The small job runs on the free worker while the first big one holds the other.
    Gate smallRan;
    auto small = workers.Submit([&] { smallRan.Open(); });
    EXPECT_TRUE(smallRan.Wait());
    EXPECT_FALSE(second->Done()) << "the second big job waits for the first";
    firstMayEnd.Open();
    workers.Finish(*first);
    workers.Finish(*second);
    EXPECT_EQ(mostBigAtOnce.load(), 1);
}

}  // namespace
