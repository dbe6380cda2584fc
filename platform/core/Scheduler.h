#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Ref.h"
#include "platform/core/StepRoutine.h"

namespace platform {

class Component;
class Scheduler;

// The scheduler entry of one started routine (the outermost of a nest).
struct RoutineEntry {
    enum class Wait { None, Seconds, Frame, Operation };
    RoutineId id = 0;
    Scheduler* scheduler = nullptr;  // whose clock the waits read
    Component* owner = nullptr;      // stops the routine before it goes away
    StepRoutine::Handle root;
    co::coroutine_handle<> leaf;  // the innermost routine, the one to resume
    Wait wait = Wait::None;
    double wakeTime = 0;
    std::uint64_t wakeFrame = 0;
    std::shared_ptr<AsyncOperation::State> operation;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// The game clock, the started routines and the invocations by name: what runs
// later, when its time, frame or operation comes.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Called once at the start of each frame, before anything of the frame runs.
    void BeginFrame(double deltaSeconds);
    double DeltaTime() const { return deltaTime; }
    double Time() const { return time; }
    std::uint64_t FrameIndex() const { return frameIndex; }

    RoutineId StartRoutine(Component& owner, StepRoutine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(Component& owner);
    void Invoke(Component& owner, std::string method, double seconds);
    void CancelInvokes(Component& owner);

    // The frame's invocation step: calls the invocations that are due, earliest first.
    void RunInvocations();
    // The frame's routine step: resumes the routines whose wait is over.
    void RunRoutines();
    // Ends every routine without resuming it (the engine's teardown).
    void Clear();

    bool InRoutineStep() const { return routineStepDepth > 0; }
    // Owners of the routines not yet ended, once each, in start order.
    std::vector<const Component*> RoutineOwners() const;
    // Game seconds until a routine or an invocation is due: 0 while a routine
    // waits for a frame or an operation; infinity when nothing is waiting.
    // May be below 0 when a timed one is overdue.
    double SecondsUntilDue() const;

private:
    struct Invocation {
        Component* owner;
        std::weak_ptr<const Trackable> alive;
        std::string method;
        double dueTime;
    };

    void ResumeEntry(RoutineEntry& entry);
    void SweepRoutines();

    std::list<std::unique_ptr<RoutineEntry>> routines;
    RoutineId nextRoutineId = 1;
    int routineStepDepth = 0;
    std::vector<Invocation> invocations;
    double deltaTime = 0;
    double time = 0;
    std::uint64_t frameIndex = 0;
};

}  // namespace platform
