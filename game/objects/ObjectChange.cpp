/*
 * Adds one step to OpeningObject: reporting the game named by gameData as passed.
 */
#include "game/objects/ObjectChange.h"

#include "game/core/EventHandler.h"
#include "game/puzzles/GameRealKey_SQ.h"
#include "platform/data/TypeBuilder.h"

void ObjectChange::Describe(platform::TypeBuilder<ObjectChange>& t) {
    t.Base<OpeningObject>();
    t.Field("gameData", &ObjectChange::gameData);
    // A warning is enough, because OnOpenAfterLoad skips the event when gameData is null.
    t.Check([](const ObjectChange& o, platform::LoadContext& ctx) {
        if (!o.gameData) ctx.Warn("no gameData: it opens, but passes no game");
    });
}

void ObjectChange::OnOpenAfterLoad() {
    if (gameData) EventHandler::CallGamePassEvent(gameData->gameName);
}
