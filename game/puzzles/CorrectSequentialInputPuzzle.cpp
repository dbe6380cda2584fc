#include "game/puzzles/CorrectSequentialInputPuzzle.h"

#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void CorrectSequentialInputPuzzle::Describe(
    platform::TypeBuilder<CorrectSequentialInputPuzzle>& t) {
    t.Base<CodeLock>();
    t.Field("gameData", &CorrectSequentialInputPuzzle::gameData);
}

void CorrectSequentialManager::Describe(platform::TypeBuilder<CorrectSequentialManager>& t) {
    t.Field("correctSequentialInputPuzzle",
            &CorrectSequentialManager::correctSequentialInputPuzzle);
}

void CorrectSequentialManager::Start() {
    if (auto* lock = correctSequentialInputPuzzle.Get()) lock->StartGame();
}

}  // namespace Corvane::Latchwork
