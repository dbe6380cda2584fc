/*
 * Waits until two watched objects are both on, then plays the finale and destroys its own
 * component. Update polls by calling ClockEnd, which is also registered for scene data, so both
 * routes pass the same test.
 */
#include "game/story/S1_ClockEnd.h"

#include "game/audio/SoundManager.h"
#include "game/core/Globals.h"
#include "game/story/SceneScript.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

void S1_ClockEnd::Describe(platform::TypeBuilder<S1_ClockEnd>& t) {
    t.Field("s1", &S1_ClockEnd::s1);
    t.Field("s2", &S1_ClockEnd::s2);
    t.Field("S1EndTalk", &S1_ClockEnd::S1EndTalk);
    t.Method("ClockEnd", &S1_ClockEnd::ClockEnd);
    t.Check([](const S1_ClockEnd& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "s1", bool(s.s1));
        scenescript::Require(ctx, "s2", bool(s.s2));
        scenescript::Require(ctx, "S1EndTalk", bool(s.S1EndTalk));
    });
}

void S1_ClockEnd::Awake() {
    scenescript::Show(S1EndTalk, false);
}

void S1_ClockEnd::Update() {
    ClockEnd();
}

void S1_ClockEnd::ClockEnd() {
    // With s1 on and s2 still off nothing happens, and the next frame tests again.
    if (!scenescript::IsOn(s1) || !scenescript::IsOn(s2)) return;
    // Both start in this frame and overlap.
    SoundManager::PlaySound(Globals::sound_combine);
    SoundManager::PlaySound(Globals::sound_gunfire);
    SoundManager::PlayBGM(Globals::BGM_main);
    scenescript::Show(S1EndTalk, true);  // starts the talk it holds
    platform::Log::Write("场景一完成");
    // Without this, the next Update would find both objects still on and play the sounds again.
    Destroy();
}
