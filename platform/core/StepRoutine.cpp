/*
 * Connects coroutine suspension to the scheduler: the awaiters write into a RoutineEntry which
 * coroutine to resume and what it waits for. Nested routines share the entry of the outermost one
 * and hand control to each other directly, without a trip through the scheduler.
 */
#include "platform/core/StepRoutine.h"

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scheduler.h"

namespace platform {

co::coroutine_handle<> StepRoutine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) {
        // Resume the waiter now, in the same frame.
        promise.entry->leaf = promise.continuation;
        return promise.continuation;
    }
    // Reached when nothing awaits this routine. The no-op coroutine returns control to
    // ResumeEntry, which sees the flag and destroys the routine.
    if (promise.entry) promise.entry->finished = true;
    return co::noop_coroutine();
}

co::coroutine_handle<> StepRoutine::await_suspend(Handle waiter) noexcept {
    auto& promise = handle.promise();
    promise.entry = waiter.promise().entry;
    promise.continuation = waiter;
    promise.entry->leaf = handle;
    promise.entry->wait = RoutineEntry::Wait::None;
    return handle;  // start the awaited routine at once
}

void WaitForSeconds::await_suspend(StepRoutine::Handle waiter) const noexcept {
    RoutineEntry* entry = waiter.promise().entry;
    entry->leaf = waiter;
    entry->wait = RoutineEntry::Wait::Seconds;
    entry->wakeTime = entry->scheduler->Time() + seconds;
}

void NextFrame::await_suspend(StepRoutine::Handle waiter) const noexcept {
    RoutineEntry* entry = waiter.promise().entry;
    entry->leaf = waiter;
    entry->wait = RoutineEntry::Wait::Frame;
    // A wait begun in frame 7 is ready from frame 8, even if RunRoutines has yet to run in frame
    // 7.
    entry->wakeFrame = entry->scheduler->FrameIndex() + 1;
}

void AsyncOperation::await_suspend(StepRoutine::Handle waiter) const noexcept {
    RoutineEntry* entry = waiter.promise().entry;
    entry->leaf = waiter;
    entry->wait = RoutineEntry::Wait::Operation;
    entry->operation = state;
}

}  // namespace platform
