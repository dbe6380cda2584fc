/*
 * Describes the clock lock as a CodeLock with its own data type, and starts it from the manager.
 * The lock has startsByItself off, so it relies on the manager's reference to get its StartGame
 * call.
 */
#include "game/puzzles/CorrectSequentialInputPuzzle.h"

#include "game/puzzles/PuzzleGameData.h"
#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void CorrectSequentialInputPuzzle::Describe(
    platform::TypeBuilder<CorrectSequentialInputPuzzle>& t) {
    t.Base<CodeLock>();
    RequireGameData<GameClocklock_SQ>(t);
}

void CorrectSequentialManager::Describe(platform::TypeBuilder<CorrectSequentialManager>& t) {
    t.Field("correctSequentialInputPuzzle",
            &CorrectSequentialManager::correctSequentialInputPuzzle);
}

void CorrectSequentialManager::Start() {
    if (auto* lock = correctSequentialInputPuzzle.Get()) lock->StartGame();
}

}  // namespace Corvane::Latchwork
