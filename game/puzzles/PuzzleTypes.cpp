/*
 * Makes the puzzle classes known to the type registry that the caller passes in, in one function:
 * first the data assets, then the pieces and controllers, then the boards, locks and their
 * managers. It keeps no state of its own.
 */
#include "game/puzzles/PuzzleTypes.h"

#include "game/puzzles/BookShelfOnfinish.h"
#include "game/puzzles/CodeLock.h"
#include "game/puzzles/CorrectSequentialInputPuzzle.h"
#include "game/puzzles/CorrectSequentialInputPuzzleGlass.h"
#include "game/puzzles/CorrectSequentialInputPuzzleSnake.h"
#include "game/puzzles/CorrectSequentialInputPuzzleSuit.h"
#include "game/puzzles/GameBookS_SQ.h"
#include "game/puzzles/GameRealKey_SQ.h"
#include "game/puzzles/InteractableObject.h"
#include "game/puzzles/JigSawPuzzle.h"
#include "game/puzzles/JigSawPuzzleBox.h"
#include "game/puzzles/JigSawPuzzleColor.h"
#include "game/puzzles/PressLight.h"
#include "game/puzzles/PuzzleGameData.h"
#include "game/puzzles/Puzzles.h"
#include "game/puzzles/TileSwapBoard.h"
#include "platform/data/TypeBuilder.h"

void RegisterPuzzleTypes(platform::TypeRegistry& types) {
    using namespace Corvane::Latchwork;
    REGISTER_TYPE(types, GameRealKey_SQ);
    REGISTER_TYPE(types, PuzzleGameData);
    // RequireGameData looks an asset class up in the registry to name the expected kind in its
    // message, and dereferences the result unchecked. An asset class used there therefore has to
    // stay in this list.
    REGISTER_TYPE(types, GameBox_SQ);
    REGISTER_TYPE(types, GameColor_SQ);
    REGISTER_TYPE(types, GameClocklock_SQ);
    REGISTER_TYPE(types, GameGlass_SQ);
    REGISTER_TYPE(types, GameSnake_SQ);
    REGISTER_TYPE(types, GameSuit_SQ);
    REGISTER_TYPE(types, BookDetails);
    REGISTER_TYPE(types, GameBookS_SQ);
    REGISTER_TYPE(types, BookShelfOnfinish);

    REGISTER_TYPE(types, InteractableObject);
    REGISTER_TYPE(types, ValuePiece);
    REGISTER_TYPE(types, PositionController);
    REGISTER_TYPE(types, SequencialInputController);

    REGISTER_TYPE(types, Puzzles);
    REGISTER_TYPE(types, TileSwapBoard);
    REGISTER_TYPE(types, JigSawPuzzle);
    REGISTER_TYPE(types, JigSawPuzzleBox);
    REGISTER_TYPE(types, JigSawPuzzleColor);
    REGISTER_TYPE(types, JigSawManager);
    REGISTER_TYPE(types, CodeLock);
    REGISTER_TYPE(types, CorrectSequentialInputPuzzle);
    REGISTER_TYPE(types, CorrectSequentialInputPuzzleGlass);
    REGISTER_TYPE(types, CorrectSequentialInputPuzzleSnake);
    REGISTER_TYPE(types, CorrectSequentialInputPuzzleSuit);
    REGISTER_TYPE(types, CorrectSequentialManager);
    REGISTER_TYPE(types, PressLight);
    REGISTER_TYPE(types, CorrectSequentialInputPuzzleSnakeManager);
}
