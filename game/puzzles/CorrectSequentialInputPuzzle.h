#pragma once

#include <memory>

#include "game/puzzles/CodeLock.h"
#include "game/puzzles/PuzzleGameData.h"

namespace Corvane::Latchwork {

// The clock lock; started by a CorrectSequentialManager.
class CorrectSequentialInputPuzzle : public CodeLock {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialInputPuzzle>& t);

    std::shared_ptr<const GameClocklock_SQ> gameData;

protected:
    const PuzzleGameData* GameData() const override { return gameData.get(); }
};

// Starts its lock once, before its first frame.
class CorrectSequentialManager : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<CorrectSequentialManager>& t);

protected:
    void Start() override;

private:
    platform::Ref<CorrectSequentialInputPuzzle> correctSequentialInputPuzzle;
};

}  // namespace Corvane::Latchwork
