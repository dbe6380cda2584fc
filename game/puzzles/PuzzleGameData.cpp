/*
 * Binds the asset's one field, the game name, to the scene data; the derived assets add no field
 * and only pull in the base description, so they differ by class alone, which is what
 * RequireGameData tests with its dynamic_cast.
 */
#include "game/puzzles/PuzzleGameData.h"

#include "platform/data/TypeBuilder.h"

void PuzzleGameData::Describe(platform::TypeBuilder<PuzzleGameData>& t) {
    t.Field("gameName", &PuzzleGameData::gameName).SceneName();
}

void GameBox_SQ::Describe(platform::TypeBuilder<GameBox_SQ>& t) {
    t.Base<PuzzleGameData>();
}
void GameColor_SQ::Describe(platform::TypeBuilder<GameColor_SQ>& t) {
    t.Base<PuzzleGameData>();
}
void GameClocklock_SQ::Describe(platform::TypeBuilder<GameClocklock_SQ>& t) {
    t.Base<PuzzleGameData>();
}
void GameGlass_SQ::Describe(platform::TypeBuilder<GameGlass_SQ>& t) {
    t.Base<PuzzleGameData>();
}
void GameSnake_SQ::Describe(platform::TypeBuilder<GameSnake_SQ>& t) {
    t.Base<PuzzleGameData>();
}
void GameSuit_SQ::Describe(platform::TypeBuilder<GameSuit_SQ>& t) {
    t.Base<PuzzleGameData>();
}
