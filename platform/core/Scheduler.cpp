/*
 * Runs coroutines and delayed calls by name against a game clock that only BeginFrame advances.
 * StartRoutine runs a routine up to its first wait; the awaiters note in its entry what it waits
 * for, and RunRoutines resumes it once that has come. Stopping destroys the coroutine at once or,
 * if it is in the middle of a step, when that step returns. Ended entries stay in the list until
 * RunRoutines sweeps them.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace platform {

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    for (auto& entry : routines)
        if (entry->root) entry->root.destroy();
    routines.clear();
}

void Scheduler::BeginFrame(double deltaSeconds) {
    ++frameIndex;
    deltaTime = deltaSeconds;
    time += deltaSeconds;
}

RoutineId Scheduler::StartRoutine(Component& owner, StepRoutine routine) {
    if (!owner.Object().ActiveInHierarchy() || owner.destroyed) {
        Log::Write("StartRoutine refused: the component's object is inactive");
        return 0;
    }
    // The entry takes over the coroutine, so the StepRoutine parameter no longer destroys it on
    // return. An empty routine gives 0, which is never a real id at the start because ids count
    // from 1.
    auto handle = routine.Release();
    if (!handle) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId++;
    entry->scheduler = this;
    entry->owner = &owner;
    entry->root = handle;
    entry->leaf = handle;
    // Must be set before the first resume: the awaiters reach the clock and the wait fields
    // through this pointer.
    handle.promise().entry = entry.get();
    RoutineEntry& ref = *entry;
    routines.push_back(std::move(entry));
    ResumeEntry(ref);
    return ref.id;
}

void Scheduler::ResumeEntry(RoutineEntry& entry) {
    // The old wait is cleared before resuming because the step writes its next wait into the same
    // fields; clearing afterwards would erase it.
    entry.wait = RoutineEntry::Wait::None;
    entry.operation.reset();
    entry.running = true;
    ++routineStepDepth;
    entry.leaf.resume();
    --routineStepDepth;
    entry.running = false;
    // The coroutine is destroyed only after resume has returned, when it is suspended. This covers
    // both a routine that reached its end and one that was stopped during its own step.
    if ((entry.finished || entry.stopped) && entry.root) {
        entry.root.destroy();
        entry.root = {};
        entry.finished = true;
    }
}

void Scheduler::StopRoutine(Component& owner, RoutineId id) {
    for (auto& entry : routines) {
        if (entry->id != id || entry->owner != &owner || entry->finished) continue;
        entry->stopped = true;
        if (!entry->running && entry->root) {
            entry->root.destroy();
            entry->root = {};
            entry->finished = true;
        }
    }
}

void Scheduler::StopRoutines(Component& owner) {
    // StopRoutine leaves the entry in the list, so this loop's iterator stays valid.
    for (auto& entry : routines)
        if (entry->owner == &owner && !entry->finished) StopRoutine(owner, entry->id);
}

std::vector<const Component*> Scheduler::RoutineOwners() const {
    std::vector<const Component*> owners;
    for (const auto& entry : routines) {
        if (entry->finished || entry->stopped || !entry->root) continue;
        if (std::find(owners.begin(), owners.end(), entry->owner) == owners.end())
            owners.push_back(entry->owner);
    }
    return owners;
}

void Scheduler::SweepRoutines() {
    // An entry still inside its step is kept, since ResumeEntry reads it again once the step
    // returns.
    routines.remove_if([](const auto& e) { return e->finished && !e->running; });
}

void Scheduler::RunRoutines() {
    // Routines started during this step have run their first step already.
    std::vector<RoutineEntry*> due;
    for (auto& entry : routines) due.push_back(entry.get());
    for (RoutineEntry* entry : due) {
        // Checked again for each entry, as a routine resumed earlier in this pass may have stopped
        // this one. The pointers hold because the sweep waits until after the loop.
        if (entry->finished || entry->stopped || !entry->root) continue;
        bool ready = false;
        switch (entry->wait) {
            case RoutineEntry::Wait::Seconds:
                // The margin absorbs rounding: ten frames of 0.1 add up to slightly less than 1,
                // yet must end a wait of 1 second begun at 0.
                ready = time >= entry->wakeTime - 1e-9;
                break;
            case RoutineEntry::Wait::Frame:
                ready = frameIndex >= entry->wakeFrame;
                break;
            case RoutineEntry::Wait::Operation:
                ready = entry->operation && entry->operation->done;
                break;
            case RoutineEntry::Wait::None:
                ready = false;
                break;
        }
        if (ready) ResumeEntry(*entry);
    }
    SweepRoutines();
}

void Scheduler::Invoke(Component& owner, std::string method, double seconds) {
    invocations.push_back({&owner, owner.Token(), std::move(method), time + seconds});
}

void Scheduler::CancelInvokes(Component& owner) {
    std::erase_if(invocations, [&](const Invocation& i) { return i.owner == &owner; });
}

void Scheduler::RunInvocations() {
    // Due calls are moved out before the first one runs, so a called method may use Invoke without
    // disturbing the loop. An Invoke with 0 seconds made there waits for the next RunInvocations.
    std::vector<Invocation> due;
    for (auto it = invocations.begin(); it != invocations.end();) {
        if (it->dueTime <= time + 1e-9) {
            due.push_back(std::move(*it));
            it = invocations.erase(it);
        } else {
            ++it;
        }
    }
    // A stable sort keeps calls with equal due times in the order they were requested.
    std::stable_sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
        return a.dueTime < b.dueTime;
    });
    for (auto& call : due) {
        // The token is tested before the owner is touched, since an earlier call may have
        // destroyed it. A call due while its owner is inactive is dropped, not postponed.
        if (call.alive.expired() || !call.owner->active) continue;
        const TypeInfo* type = call.owner->type;
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        if (!method || method->arg != ArgKind::None) {
            Log::Write("Invoke: no method " + call.method + " on " +
                       std::string(call.owner->TypeName()));
            continue;
        }
        method->call(type->fromComponent(call.owner), {});
    }
}

double Scheduler::SecondsUntilDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& entry : routines) {
        if (entry->finished || entry->stopped || !entry->root) continue;
        switch (entry->wait) {
            case RoutineEntry::Wait::Seconds:
                // A wake time of 12.5 at time 10 gives 2.5; the smallest such value wins.
                next = std::min(next, entry->wakeTime - time);
                break;
            case RoutineEntry::Wait::Frame:
            case RoutineEntry::Wait::Operation:
                return 0;
            case RoutineEntry::Wait::None:
                break;
        }
    }
    for (const Invocation& call : invocations) next = std::min(next, call.dueTime - time);
    return next;
}

}  // namespace platform
