#pragma once

#include "game/puzzles/TileSwapBoard.h"

namespace Corvane::Latchwork {

// The box board, a TileSwapBoard that takes a GameBox_SQ: it starts after each
// scene load until it is over, and saves the game when it is solved.
class JigSawPuzzleBox : public TileSwapBoard {
public:
    static void Describe(platform::TypeBuilder<JigSawPuzzleBox>& t);

    // Not over: start the board; over: raise OnFinish.
    void OnAfterSceneLoadedEvent();
    // The common ending, then over, OnFinish and a save.
    void EndGame() override;

    bool isover = false;

    JigSawPuzzleBox() { startsByItself = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Corvane::Latchwork
