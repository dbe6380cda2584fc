/*
 * Describes the book-shelf board, switches its asset by week and starts it through JigSawManager,
 * as the board does not start by itself.
 */
#include "game/puzzles/JigSawPuzzle.h"

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void JigSawPuzzle::Describe(platform::TypeBuilder<JigSawPuzzle>& t) {
    t.Base<TileSwapBoard>();
    RequireGameData<GameBookS_SQ>(t);
    t.Field("gameDataArray", &JigSawPuzzle::gameDataArray);
    t.Method("SetGameWeeekData", &JigSawPuzzle::SetGameWeeekData);
}

void JigSawPuzzle::SetGameWeeekData(int week) {
    // The range test must come first because it guards the index. With 3 assets, weeks 0 to 2 are
    // in range; -1, 3 or an empty slot is logged and leaves gameData as it was.
    if (week < 0 || week >= static_cast<int>(gameDataArray.size()) || !gameDataArray[week]) {
        platform::Log::Write("SetGameWeeekData: no book data for week " + std::to_string(week) +
                             "; the board keeps its game");
        return;
    }
    gameData = gameDataArray[week];
}

void JigSawManager::Describe(platform::TypeBuilder<JigSawManager>& t) {
    t.Field("JigSawPuzzle", &JigSawManager::JigSawPuzzle);
}

void JigSawManager::Start() {
    if (auto* puzzle = JigSawPuzzle.Get()) puzzle->StartGame();
}

}  // namespace Corvane::Latchwork
