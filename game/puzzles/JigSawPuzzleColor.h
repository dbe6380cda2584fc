#pragma once

#include "game/puzzles/TileSwapBoard.h"

namespace Corvane::Latchwork {

// The colour-picture board: a TileSwapBoard that takes a GameColor_SQ.
class JigSawPuzzleColor : public TileSwapBoard {
public:
    static void Describe(platform::TypeBuilder<JigSawPuzzleColor>& t);
};

}  // namespace Corvane::Latchwork
