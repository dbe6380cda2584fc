#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Jobs in plain memory (drawing an SVG into a surface, reading or writing a
// raster file) on worker threads; SDL's renderer is only used on the main
// thread. The browser build has no threads: a job runs when it is submitted.
class SdlWorkers {
public:
    // `count` workers, started on the first job; 0: every job runs at once.
    explicit SdlWorkers(int count);
    // Waits for the jobs already running; the queued ones are dropped.
    ~SdlWorkers();
    SdlWorkers(const SdlWorkers&) = delete;
    SdlWorkers& operator=(const SdlWorkers&) = delete;

    class Job {
    public:
        bool Done() const { return state.load(std::memory_order_acquire) == Finished; }

    private:
        friend class SdlWorkers;
        enum State { Queued, Running, Finished };
        std::function<void()> work;
        std::atomic<int> state{Queued};
        bool big = false;
    };
    // Queues `work`; `onDone`, if set, is called on the worker after each job.
    // The queue does not keep a job alive: one whose handle is dropped before a
    // worker takes it is not run. A `big` job (a screen-sized picture) waits
    // while another big one runs, so their memory is never held twice at once;
    // small ones pass it.
    std::shared_ptr<Job> Submit(std::function<void()> work, bool big = false);
    void SetOnDone(std::function<void()> callback) { onDone = std::move(callback); }
    // While held, jobs wait in the queue (or for Finish) and no worker starts.
    void Hold(bool held);
    // Runs the job here when no worker has taken it yet, else waits for it:
    // when this returns, the job is done.
    void Finish(Job& job);

private:
    void Run();
    void Execute(Job& job);
    // The first job in the queue a worker may take now, dropping the ones given up (under the
    // lock).
    std::shared_ptr<Job> TakeNext();

    int threadCount;
    std::function<void()> onDone;
    std::mutex lock;
    std::condition_variable wake;      // a job was queued, or the workers stop
    std::condition_variable finished;  // a job ended
    std::deque<std::weak_ptr<Job>> queue;
    int bigRunning = 0;  // big jobs on the workers now
    bool stopping = false;
    bool holding = false;
    std::vector<std::thread> threads;
};

}  // namespace platform
