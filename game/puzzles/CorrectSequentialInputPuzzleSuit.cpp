/*
 * Describes the lock through its CodeLock base and adds the requirement for GameSuit_SQ game data.
 */
#include "game/puzzles/CorrectSequentialInputPuzzleSuit.h"

#include "game/puzzles/PuzzleGameData.h"
#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void CorrectSequentialInputPuzzleSuit::Describe(
    platform::TypeBuilder<CorrectSequentialInputPuzzleSuit>& t) {
    t.Base<CodeLock>();
    RequireGameData<GameSuit_SQ>(t);
}

}  // namespace Corvane::Latchwork
