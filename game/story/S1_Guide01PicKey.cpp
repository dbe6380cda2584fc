/*
 * Polls InnerDraw each frame and, once it is on, hides the guide, sets the game state to GamePlay
 * and removes its own object together with the two dialogues.
 */
#include "game/story/S1_Guide01PicKey.h"

#include "game/core/EventHandler.h"
#include "game/story/SceneScript.h"
#include "platform/data/TypeBuilder.h"

void S1_Guide01PicKey::Describe(platform::TypeBuilder<S1_Guide01PicKey>& t) {
    t.Field("Guide01", &S1_Guide01PicKey::Guide01);
    t.Field("InnerDraw", &S1_Guide01PicKey::InnerDraw);
    t.Field("dia01", &S1_Guide01PicKey::dia01);
    t.Field("dia02", &S1_Guide01PicKey::dia02);
    t.Method("clickKey", &S1_Guide01PicKey::clickKey);
    t.Check([](const S1_Guide01PicKey& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "InnerDraw", bool(s.InnerDraw));
    });
}

// Also registered for scene data; called from there it hides the guide but leaves the game state
// and the objects alone.
void S1_Guide01PicKey::clickKey() {
    scenescript::Show(Guide01, false);
}

void S1_Guide01PicKey::Update() {
    if (!scenescript::IsOn(InnerDraw)) return;
    clickKey();
    EventHandler::CallGameStateChangeEvent(GameState::GamePlay);
    // At the end of this frame, so it fires once.
    Object().Destroy();
    // The members can still be read here because the removal above waits for the end of the frame.
    scenescript::DestroyObject(dia01);
    scenescript::DestroyObject(dia02);
}
