#pragma once

#include <string>
#include <vector>

#include "game/puzzles/InteractableObject.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PuzzleGameData;

namespace Corvane::Latchwork {

// A puzzle board of a close-up: StartGame attaches a callback to each of its
// pieces, every tap ends in Result, and Result calls EndGame once it is solved.
class Puzzles : public platform::Component {
public:
    virtual const std::string& AnswerValue() const = 0;
    virtual void AnswerValue(std::string value) = 0;
    virtual void StartGame() = 0;
    virtual void EndGame() = 0;
    virtual void Result() = 0;

protected:
    // The asset that names the game this puzzle passes.
    virtual const PuzzleGameData* GameData() const = 0;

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

}  // namespace Corvane::Latchwork
