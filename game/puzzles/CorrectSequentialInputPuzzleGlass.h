#pragma once

#include "game/puzzles/CodeLock.h"

namespace Corvane::Latchwork {

// The glass-cabinet lock: a CodeLock that takes a GameGlass_SQ.
class CorrectSequentialInputPuzzleGlass : public CodeLock {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialInputPuzzleGlass>& t);
};

}  // namespace Corvane::Latchwork
