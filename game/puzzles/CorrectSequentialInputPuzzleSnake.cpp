/*
 * Describes the lock through its CodeLock base and adds the requirement that its game data be a
 * GameSnake_SQ.
 */
#include "game/puzzles/CorrectSequentialInputPuzzleSnake.h"

#include "game/puzzles/PuzzleGameData.h"
#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void CorrectSequentialInputPuzzleSnake::Describe(
    platform::TypeBuilder<CorrectSequentialInputPuzzleSnake>& t) {
    t.Base<CodeLock>();
    RequireGameData<GameSnake_SQ>(t);
}

}  // namespace Corvane::Latchwork
