/*
 * Describes the board through its TileSwapBoard base and adds the requirement for GameColor_SQ
 * game data.
 */
#include "game/puzzles/JigSawPuzzleColor.h"

#include "game/puzzles/PuzzleGameData.h"
#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void JigSawPuzzleColor::Describe(platform::TypeBuilder<JigSawPuzzleColor>& t) {
    t.Base<TileSwapBoard>();
    RequireGameData<GameColor_SQ>(t);
}

}  // namespace Corvane::Latchwork
