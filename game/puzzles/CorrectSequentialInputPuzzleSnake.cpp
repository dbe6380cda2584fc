#include "game/puzzles/CorrectSequentialInputPuzzleSnake.h"

#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void CorrectSequentialInputPuzzleSnake::Describe(
    platform::TypeBuilder<CorrectSequentialInputPuzzleSnake>& t) {
    t.Base<CodeLock>();
    t.Field("gameData", &CorrectSequentialInputPuzzleSnake::gameData);
}

}  // namespace Corvane::Latchwork
