#pragma once

#include <memory>

#include "game/puzzles/PuzzleGameData.h"
#include "game/puzzles/TileSwapBoard.h"

namespace Corvane::Latchwork {

// The colour-picture board; it starts when it is created.
class JigSawPuzzleColor : public TileSwapBoard {
public:
    static void Describe(platform::TypeBuilder<JigSawPuzzleColor>& t);

    std::shared_ptr<const GameColor_SQ> gameData;

protected:
    const PuzzleGameData* GameData() const override { return gameData.get(); }
    void Awake() override { StartGame(); }
};

}  // namespace Corvane::Latchwork
