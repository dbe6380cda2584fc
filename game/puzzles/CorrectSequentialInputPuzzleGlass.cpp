/*
 * Describes the lock through its CodeLock base and adds the requirement that its game data be a
 * GameGlass_SQ.
 */
#include "game/puzzles/CorrectSequentialInputPuzzleGlass.h"

#include "game/puzzles/PuzzleGameData.h"
#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void CorrectSequentialInputPuzzleGlass::Describe(
    platform::TypeBuilder<CorrectSequentialInputPuzzleGlass>& t) {
    t.Base<CodeLock>();
    RequireGameData<GameGlass_SQ>(t);
}

}  // namespace Corvane::Latchwork
