#pragma once

#include "game/puzzles/CodeLock.h"

namespace Corvane::Latchwork {

// The suit-locker lock: a CodeLock that takes a GameSuit_SQ.
class CorrectSequentialInputPuzzleSuit : public CodeLock {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialInputPuzzleSuit>& t);
};

}  // namespace Corvane::Latchwork
