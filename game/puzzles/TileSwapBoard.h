#pragma once

#include <string>
#include <vector>

#include "game/puzzles/Puzzles.h"
#include "platform/core/Vector.h"
#include "platform/data/CallbackList.h"
#include "platform/ui/Text.h"

namespace Corvane::Latchwork {

// A tile-swap board, complete from scene data with any puzzle data asset (the
// three tile-swap puzzles are registered names over it). Two taps swap two tiles (their
// places and their list entries); the board is solved when the tiles' values,
// in list order, spell `correctString`.
//
// The scene data must keep the tiles the first children of one parent, listed
// in sibling order, and some order of them must spell the solution: the loader
// refuses a board that breaks either.
class TileSwapBoard : public Puzzles {
public:
    static void Describe(platform::TypeBuilder<TileSwapBoard>& t);

    const std::string& AnswerValue() const override { return answerValue; }
    void AnswerValue(std::string value) override { answerValue = std::move(value); }
    // Shows the hint and attaches the tap callback to every tile.
    void StartGame() override;
    // Spells the board out and ends the game when it matches the solution.
    void Result() override;
    // The unlock label, the sound, the passed game, then OnFinish.
    void EndGame() override;

    std::vector<platform::Ref<InteractableObject>> tiles;
    platform::Ref<platform::Text> unlockText;
    platform::Ref<platform::Text> hintText;
    platform::CallbackList OnFinish;

protected:
    // The first steps of every ending: log line, labels, sound, passed game.
    void ShowSolved();

private:
    void OnTileTapped(InteractableObject& tile);
    void Swap();

    std::string answerValue;
    bool isSelected = false;
    platform::Ref<InteractableObject> tempObject;
    int initialIndex = -1;  // the second tile of a pair
    int finalIndex = -1;    // the first tile of a pair
    platform::Vector3 tempPosition;
    std::string resultString;
    std::string correctString;
    // Once solved the board takes no more taps, so its ending runs once.
    bool solved = false;
};

}  // namespace Corvane::Latchwork
