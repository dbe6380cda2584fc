#pragma once

#include "game/puzzles/CodeLock.h"

namespace Corvane::Latchwork {

// The zodiac lock: a CodeLock that takes a GameSnake_SQ.
class CorrectSequentialInputPuzzleSnake : public CodeLock {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialInputPuzzleSnake>& t);
};

// Stands beside the zodiac lock in its scene; the lock starts by itself, so
// the manager has nothing to do.
class CorrectSequentialInputPuzzleSnakeManager : public platform::Component {};

}  // namespace Corvane::Latchwork
