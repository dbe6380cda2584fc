#pragma once

#include <memory>

#include "game/puzzles/CodeLock.h"
#include "game/puzzles/PuzzleGameData.h"

namespace Corvane::Latchwork {

// The zodiac lock; it starts when it is created.
class CorrectSequentialInputPuzzleSnake : public CodeLock {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialInputPuzzleSnake>& t);

    std::shared_ptr<const GameSnake_SQ> gameData;

protected:
    const PuzzleGameData* GameData() const override { return gameData.get(); }
    void Awake() override { StartGame(); }
};

// Stands beside the zodiac lock in its scene; the lock starts by itself, so
// the manager has nothing to do.
class CorrectSequentialInputPuzzleSnakeManager : public platform::Component {};

}  // namespace Corvane::Latchwork
