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
    types.Register<GameRealKey_SQ>("GameRealKey_SQ");
    types.Register<PuzzleGameData>("PuzzleGameData");
    types.Register<GameBox_SQ>("GameBox_SQ");
    types.Register<GameColor_SQ>("GameColor_SQ");
    types.Register<GameClocklock_SQ>("GameClocklock_SQ");
    types.Register<GameGlass_SQ>("GameGlass_SQ");
    types.Register<GameSnake_SQ>("GameSnake_SQ");
    types.Register<GameSuit_SQ>("GameSuit_SQ");
    types.Register<BookDetails>("BookDetails");
    types.Register<GameBookS_SQ>("GameBookS_SQ");
    types.Register<BookShelfOnfinish>("BookShelfOnfinish");

    types.Register<InteractableObject>("InteractableObject");
    types.Register<ValuePiece>("ValuePiece");
    types.Register<PositionController>("PositionController");
    types.Register<SequencialInputController>("SequencialInputController");

    types.Register<Puzzles>("Puzzles");
    types.Register<TileSwapBoard>("TileSwapBoard");
    types.Register<JigSawPuzzle>("JigSawPuzzle");
    types.Register<JigSawPuzzleBox>("JigSawPuzzleBox");
    types.Register<JigSawPuzzleColor>("JigSawPuzzleColor");
    types.Register<JigSawManager>("JigSawManager");
    types.Register<CodeLock>("CodeLock");
    types.Register<CorrectSequentialInputPuzzle>("CorrectSequentialInputPuzzle");
    types.Register<CorrectSequentialInputPuzzleGlass>("CorrectSequentialInputPuzzleGlass");
    types.Register<CorrectSequentialInputPuzzleSnake>("CorrectSequentialInputPuzzleSnake");
    types.Register<CorrectSequentialInputPuzzleSuit>("CorrectSequentialInputPuzzleSuit");
    types.Register<CorrectSequentialManager>("CorrectSequentialManager");
    types.Register<PressLight>("PressLight");
    types.Register<CorrectSequentialInputPuzzleSnakeManager>(
        "CorrectSequentialInputPuzzleSnakeManager");
}
