#include "game/puzzles/CorrectSequentialInputPuzzleGlass.h"

#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void CorrectSequentialInputPuzzleGlass::Describe(
    platform::TypeBuilder<CorrectSequentialInputPuzzleGlass>& t) {
    t.Base<CodeLock>();
    t.Field("gameData", &CorrectSequentialInputPuzzleGlass::gameData);
}

}  // namespace Corvane::Latchwork
