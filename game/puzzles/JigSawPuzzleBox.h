#pragma once

#include <memory>

#include "game/puzzles/PuzzleGameData.h"
#include "game/puzzles/TileSwapBoard.h"

namespace Corvane::Latchwork {

// The box board: it starts after each scene load until it is over, and saves
// the game when it is solved.
class JigSawPuzzleBox : public TileSwapBoard {
public:
    static void Describe(platform::TypeBuilder<JigSawPuzzleBox>& t);

    // Not over: start the board; over: raise OnFinish.
    void OnAfterSceneLoadedEvent();
    // The common ending, then over, OnFinish and a save.
    void EndGame() override;

    std::shared_ptr<const GameBox_SQ> gameData;
    bool isover = false;

protected:
    const PuzzleGameData* GameData() const override { return gameData.get(); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Corvane::Latchwork
