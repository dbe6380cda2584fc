#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include "platform/core/Coroutine.h"

namespace platform {

struct RoutineEntry;
class AsyncOperation;

// A resumable routine advanced by the frame loop (a C++20 coroutine).
// Starting one with Component::StartRoutine runs its first step inside that call.
// A step ends with co_await on WaitForSeconds, NextFrame, an AsyncOperation or
// another StepRoutine; an awaited routine starts at once and its end resumes
// the waiter in the same frame.
class StepRoutine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        co::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;        // the scheduler entry of the outermost routine
        co::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        StepRoutine get_return_object() { return StepRoutine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    StepRoutine() = default;
    StepRoutine(StepRoutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    StepRoutine& operator=(StepRoutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~StepRoutine() { Reset(); }

    // Awaiting a routine from another routine starts it at once.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    co::coroutine_handle<> await_suspend(Handle waiter) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit StepRoutine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Waits at least this many seconds of game time.
struct WaitForSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(StepRoutine::Handle waiter) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(StepRoutine::Handle waiter) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies a started routine, for StopRoutine.
using RoutineId = std::uint64_t;

}  // namespace platform
