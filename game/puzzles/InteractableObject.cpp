/*
 * Describes the puzzle pieces: value is declared once on ValuePiece, and both concrete pieces take
 * it over through Base, so they have no fields of their own here.
 */
#include "game/puzzles/InteractableObject.h"

#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

void ValuePiece::Describe(platform::TypeBuilder<ValuePiece>& t) {
    t.Field("value", &ValuePiece::value);
}

void PositionController::Describe(platform::TypeBuilder<PositionController>& t) {
    t.Base<ValuePiece>();
}

void SequencialInputController::Describe(platform::TypeBuilder<SequencialInputController>& t) {
    t.Base<ValuePiece>();
}

}  // namespace Corvane::Latchwork
