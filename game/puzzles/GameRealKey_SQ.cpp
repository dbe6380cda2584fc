/*
 * Describes the asset's single field and marks it as a scene name.
 */
#include "game/puzzles/GameRealKey_SQ.h"

#include "platform/data/TypeBuilder.h"

void GameRealKey_SQ::Describe(platform::TypeBuilder<GameRealKey_SQ>& t) {
    t.Field("gameName", &GameRealKey_SQ::gameName).SceneName();
}
