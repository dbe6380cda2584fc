#include "game/story/S2_SwitchLadder.h"

#include "game/audio/SoundManager.h"
#include "game/core/EventHandler.h"
#include "game/core/Globals.h"
#include "game/story/SceneScript.h"
#include "platform/data/TypeBuilder.h"

void S2_SwitchLadder::Describe(platform::TypeBuilder<S2_SwitchLadder>& t) {
    t.Base<Interactive>();
    t.Field("Pz1", &S2_SwitchLadder::Pz1);
    t.Field("Pz2", &S2_SwitchLadder::Pz2);
    t.Field("Pz3", &S2_SwitchLadder::Pz3);
    t.Field("Pz4", &S2_SwitchLadder::Pz4);
    t.Field("Pz5", &S2_SwitchLadder::Pz5);
    t.Field("BtnLadder", &S2_SwitchLadder::BtnLadder);
    t.Field("tele", &S2_SwitchLadder::tele);
    t.Method("actladder", &S2_SwitchLadder::actladder);
    t.Check([](const S2_SwitchLadder& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "Pz1", bool(s.Pz1));
        scenescript::Require(ctx, "Pz2", bool(s.Pz2));
        scenescript::Require(ctx, "Pz3", bool(s.Pz3));
        scenescript::Require(ctx, "Pz4", bool(s.Pz4));
        scenescript::Require(ctx, "Pz5", bool(s.Pz5));
        scenescript::Require(ctx, "BtnLadder", bool(s.BtnLadder));
    });
}

void S2_SwitchLadder::OnEnable() {
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &S2_SwitchLadder::OnAfterSceneLoadedEvent);
}

void S2_SwitchLadder::OnDisable() {
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this,
                                                    &S2_SwitchLadder::OnAfterSceneLoadedEvent);
}

void S2_SwitchLadder::Update() {
    if (fired) return;
    for (const auto* piece : {&Pz1, &Pz2, &Pz3, &Pz4, &Pz5})
        if (!scenescript::IsOn(*piece)) return;
    fired = true;
    scenescript::Show(tele, false);
    if (isDone) return;  // the ladder is already there: no door again
    // Done from the door's sound on: a reload within the second (the fifth
    // piece came by an item use) cancels the invocation, and the room then
    // brings the ladder at once instead of opening the door a second time.
    isDone = true;
    Invoke("actladder", 1.0);
    SoundManager::PlaySound(Globals::sound_opendoor);
}

void S2_SwitchLadder::actladder() {
    scenescript::Show(BtnLadder, true);
    isDone = true;
}

void S2_SwitchLadder::OnAfterSceneLoadedEvent() {
    // ObjectManager subscribed first and has put `isDone` back.
    scenescript::Show(BtnLadder, isDone);
}
