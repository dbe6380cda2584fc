/*
 * Runs submitted jobs on lazily started threads, or inside Submit when the thread count is zero.
 * Submit queues a weak reference, and Run sleeps until TakeNext yields a job. A worker and a
 * Finish caller may both want the same job, so whoever swaps its state from Queued to Running
 * executes it. One mutex guards the queue, the flags and the count of big jobs.
 */
#include "platform/sdl/SdlWorkers.h"

namespace platform {

SdlWorkers::SdlWorkers(int count) : threadCount(count) {
#ifdef __EMSCRIPTEN__
    threadCount = 0;  // the page is built without threads
#endif
}

SdlWorkers::~SdlWorkers() {
    {
        std::lock_guard guard(lock);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    for (auto& thread : threads) thread.join();
}

std::shared_ptr<SdlWorkers::Job> SdlWorkers::Submit(std::function<void()> work, bool big) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->big = big;
    if (threadCount <= 0) {
        Execute(*job);
        return job;
    }
    {
        std::lock_guard guard(lock);
        queue.push_back(job);
        // Nothing is woken or started here; Hold(false) does both for whatever has queued up.
        if (holding) return job;
        if (threads.empty())
            for (int i = 0; i < threadCount; ++i) threads.emplace_back([this] { Run(); });
    }
    wake.notify_one();
    return job;
}

void SdlWorkers::Hold(bool held) {
    {
        std::lock_guard guard(lock);
        if (holding == held) return;
        holding = held;
        if (held || queue.empty() || threadCount <= 0) return;
        if (threads.empty())
            for (int i = 0; i < threadCount; ++i) threads.emplace_back([this] { Run(); });
    }
    wake.notify_all();
}

void SdlWorkers::Execute(Job& job) {
    job.work();
    // Frees what the callable captured before the job counts as finished, so a waiter never
    // resumes while those captures are still alive.
    job.work = nullptr;
    {
        // Under the lock, so a waiter cannot miss the change between its check and its wait.
        std::lock_guard guard(lock);
        job.state.store(Job::Finished, std::memory_order_release);
    }
    finished.notify_all();
    if (onDone && threadCount > 0) onDone();
}

void SdlWorkers::Finish(Job& job) {
    int expected = Job::Queued;
    if (job.state.compare_exchange_strong(expected, Job::Running)) {
        Execute(job);  // still queued: a worker that pops it later skips it
        return;
    }
    std::unique_lock guard(lock);
    finished.wait(guard, [&] { return job.Done(); });
}

std::shared_ptr<SdlWorkers::Job> SdlWorkers::TakeNext() {
    for (auto it = queue.begin(); it != queue.end();) {
        std::shared_ptr<Job> job = it->lock();
        if (!job || job->state.load(std::memory_order_acquire) != Job::Queued) {
            it = queue.erase(it);  // given up, or finished by whoever waited for it
            continue;
        }
        // With big A running and big B, small C queued, a second worker steps over B, which keeps
        // its place, and takes C.
        if (job->big && bigRunning > 0) {
            ++it;
            continue;
        }
        queue.erase(it);
        return job;
    }
    return nullptr;
}

void SdlWorkers::Run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock guard(lock);
            wake.wait(guard, [&] { return stopping || (!holding && (job = TakeNext())); });
            if (stopping) return;
            // Counted under the same lock as TakeNext's check, so two workers cannot both pick a
            // big job.
            if (job->big) ++bigRunning;
        }
        int expected = Job::Queued;
        // Finish may have claimed the job since TakeNext looked; the count still drops below.
        if (job->state.compare_exchange_strong(expected, Job::Running)) Execute(*job);
        if (job->big) {
            {
                std::lock_guard guard(lock);
                --bigRunning;
            }
            wake.notify_all();  // a big job waiting may go now
        }
    }
}

}  // namespace platform
