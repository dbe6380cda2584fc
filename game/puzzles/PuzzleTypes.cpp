#include "game/puzzles/PuzzleTypes.h"

#include "game/puzzles/GameRealKey_SQ.h"
#include "platform/data/TypeBuilder.h"

void RegisterPuzzleTypes(platform::TypeRegistry& types) {
    types.Register<GameRealKey_SQ>("GameRealKey_SQ");
}
