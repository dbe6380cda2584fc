#pragma once

#include "game/puzzles/CodeLock.h"

namespace Corvane::Latchwork {

// The clock lock: a CodeLock that takes a GameClocklock_SQ and waits for a
// CorrectSequentialManager to start it.
class CorrectSequentialInputPuzzle : public CodeLock {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialInputPuzzle>& t);

    CorrectSequentialInputPuzzle() { startsByItself = false; }
};

// Starts its lock once, before its first frame.
class CorrectSequentialManager : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialManager>& t);

protected:
    void Start() override;

private:
    platform::Ref<CorrectSequentialInputPuzzle> correctSequentialInputPuzzle;
};

}  // namespace Corvane::Latchwork
