#include "game/puzzles/CorrectSequentialInputPuzzleSuit.h"

#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void CorrectSequentialInputPuzzleSuit::Describe(
    platform::TypeBuilder<CorrectSequentialInputPuzzleSuit>& t) {
    t.Base<CodeLock>();
    t.Field("gameData", &CorrectSequentialInputPuzzleSuit::gameData);
}

}  // namespace Corvane::Latchwork
