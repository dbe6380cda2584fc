#pragma once

#include <memory>
#include <vector>

#include "game/puzzles/GameBookS_SQ.h"
#include "game/puzzles/TileSwapBoard.h"

namespace Corvane::Latchwork {

// The book-shelf board, a TileSwapBoard that takes a GameBookS_SQ; its game can
// be chosen per game week. Started by a JigSawManager.
class JigSawPuzzle : public TileSwapBoard {
public:
    static void Describe(platform::TypeBuilder<JigSawPuzzle>& t);

    // Takes the asset of `week` from gameDataArray; a week without one keeps
    // the current asset (and says so in the log).
    void SetGameWeeekData(int week);

    std::vector<std::shared_ptr<const GameBookS_SQ>> gameDataArray;

    JigSawPuzzle() { startsByItself = false; }
};

// Starts its board once, before its first frame.
class JigSawManager : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<JigSawManager>& t);

protected:
    void Start() override;

private:
    platform::Ref<::Corvane::Latchwork::JigSawPuzzle> JigSawPuzzle;
};

}  // namespace Corvane::Latchwork
