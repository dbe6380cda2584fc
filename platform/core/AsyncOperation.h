#pragma once

#include <memory>
#include <string>

#include "platform/core/StepRoutine.h"

namespace platform {

// An operation that completes in a later frame (scene load and unload).
// A routine can co_await it; it resumes in the frame the operation completes.
class AsyncOperation {
public:
    struct State {
        bool done = false;
        bool failed = false;
        std::string error;
    };

    AsyncOperation() : state(std::make_shared<State>()) {}
    bool IsDone() const { return state->done; }
    bool Failed() const { return state->failed; }
    const std::string& Error() const { return state->error; }

    void Complete() { state->done = true; }
    void Fail(std::string message) {
        state->done = true;
        state->failed = true;
        state->error = std::move(message);
    }

    bool await_ready() const noexcept { return state->done; }
    void await_suspend(StepRoutine::Handle waiter) const noexcept;
    void await_resume() const noexcept {}

    const std::shared_ptr<State>& Shared() const { return state; }

private:
    std::shared_ptr<State> state;
};

}  // namespace platform
