#pragma once

#include <memory>

#include "game/puzzles/CodeLock.h"
#include "game/puzzles/PuzzleGameData.h"

namespace Corvane::Latchwork {

// The suit-locker lock; it starts when it is created.
class CorrectSequentialInputPuzzleSuit : public CodeLock {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialInputPuzzleSuit>& t);

    std::shared_ptr<const GameSuit_SQ> gameData;

protected:
    const PuzzleGameData* GameData() const override { return gameData.get(); }
    void Awake() override { StartGame(); }
};

}  // namespace Corvane::Latchwork
