#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/puzzles/InteractableObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeRegistry.h"

class PuzzleGameData;

namespace Corvane::Latchwork {

// A puzzle board of a close-up: StartGame attaches a callback to each of its
// pieces, every tap ends in Result, and Result calls EndGame once it is solved.
// Unless a registered name says otherwise, a puzzle starts when it is created.
class Puzzles : public platform::Component {
public:
    virtual const std::string& AnswerValue() const = 0;
    virtual void AnswerValue(std::string value) = 0;
    virtual void StartGame() = 0;
    virtual void EndGame() = 0;
    virtual void Result() = 0;

    // The asset that names the game this puzzle passes: any puzzle data asset,
    // unless the registered name asks for one kind (RequireGameData).
    std::shared_ptr<const PuzzleGameData> gameData;

protected:
    const PuzzleGameData* GameData() const { return gameData.get(); }
    void Awake() override {
        if (startsByItself) StartGame();
    }
    // Off for a puzzle that a manager or an event starts.
    bool startsByItself = true;

    // Attaches `onTap`, bound to this puzzle and to `piece`, to the piece's
    // OnValueReturn: once per piece for this puzzle, however often it starts.
    // Both are held by handle, so a puzzle destroyed before its pieces leaves
    // a callback that does nothing.
    template <class P>
    void AttachToPiece(InteractableObject& piece, void (P::*onTap)(InteractableObject&)) {
        for (const auto& done : attachedPieces)
            if (done.Get() == &piece) return;
        attachedPieces.emplace_back(&piece);
        platform::Ref<P> self(static_cast<P*>(this));
        platform::Ref<InteractableObject> target(&piece);
        piece.OnValueReturn.Add([self, target, onTap] {
            P* puzzle = self.Get();
            InteractableObject* tapped = target.Get();
            if (puzzle && tapped) (puzzle->*onTap)(*tapped);
        });
    }

    // Reports the passed game on the event bus.
    void CallGamePass() const;
    // The solved chime, then `solvedSound` when the scene gives one. Called
    // only when the player solves the puzzle, never when a load shows it solved.
    void PlaySolvedSounds() const;

public:
    // What the solved puzzle opens, heard once with the chime ("" none).
    std::string solvedSound;

private:
    std::vector<platform::Ref<InteractableObject>> attachedPieces;
};

// For a registered name over a lock or a board that takes one kind of asset
// (the glass cabinet's, ...): the loader refuses a scene that hands it another.
template <class Data, class P>
void RequireGameData(platform::TypeBuilder<P>& t) {
    t.Check([](const P& puzzle, platform::LoadContext& ctx) {
        if (puzzle.gameData && !dynamic_cast<const Data*>(puzzle.gameData.get()))
            ctx.Fail("gameData \"" + puzzle.gameData->AssetPath() + "\" is not a " +
                     ctx.Types().template Find<Data>()->name);
    });
}

}  // namespace Corvane::Latchwork
