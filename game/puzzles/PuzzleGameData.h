#pragma once

#include <string>

#include "platform/data/TypeRegistry.h"

namespace platform {
template <class T>
class TypeBuilder;
}

// Names the game (a scene name) that a puzzle reports as passed when it is
// solved. A plain CodeLock or TileSwapBoard takes any of these assets, this one
// too; the registered names of the game's puzzles each take their own kind, so
// the scene data cannot hand the glass cabinet's lock the asset of a board.
class PuzzleGameData : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<PuzzleGameData>& t);

    std::string gameName;
};

// The asset of the box board.
class GameBox_SQ : public PuzzleGameData {
public:
    static void Describe(platform::TypeBuilder<GameBox_SQ>& t);
};

// The asset of the colour-picture board.
class GameColor_SQ : public PuzzleGameData {
public:
    static void Describe(platform::TypeBuilder<GameColor_SQ>& t);
};

// The asset of the clock lock.
class GameClocklock_SQ : public PuzzleGameData {
public:
    static void Describe(platform::TypeBuilder<GameClocklock_SQ>& t);
};

// The asset of the glass-cabinet lock.
class GameGlass_SQ : public PuzzleGameData {
public:
    static void Describe(platform::TypeBuilder<GameGlass_SQ>& t);
};

// The asset of the zodiac lock.
class GameSnake_SQ : public PuzzleGameData {
public:
    static void Describe(platform::TypeBuilder<GameSnake_SQ>& t);
};

// The asset of the suit-locker lock.
class GameSuit_SQ : public PuzzleGameData {
public:
    static void Describe(platform::TypeBuilder<GameSuit_SQ>& t);
};
