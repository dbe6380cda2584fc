#pragma once

#include <memory>

#include "game/puzzles/CodeLock.h"
#include "game/puzzles/PuzzleGameData.h"

namespace Corvane::Latchwork {

// The glass-cabinet lock; it starts when it is created.
class CorrectSequentialInputPuzzleGlass : public CodeLock {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialInputPuzzleGlass>& t);

    std::shared_ptr<const GameGlass_SQ> gameData;

protected:
    const PuzzleGameData* GameData() const override { return gameData.get(); }
    void Awake() override { StartGame(); }
};

}  // namespace Corvane::Latchwork
