#include "game/puzzles/JigSawPuzzleColor.h"

#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void JigSawPuzzleColor::Describe(platform::TypeBuilder<JigSawPuzzleColor>& t) {
    t.Base<TileSwapBoard>();
    t.Field("gameData", &JigSawPuzzleColor::gameData);
}

}  // namespace Corvane::Latchwork
