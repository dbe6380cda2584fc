/*
 * Keeps the talk hidden from Awake on, then tests each frame whether the video has ended and swaps
 * the two objects when it has.
 */
#include "game/story/S0_logicVideo.h"

#include "game/story/SceneScript.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

void S0_logicVideo::Describe(platform::TypeBuilder<S0_logicVideo>& t) {
    t.Field("vp", &S0_logicVideo::vp);
    t.Field("videoholder", &S0_logicVideo::videoholder);
    t.Field("talkholder", &S0_logicVideo::talkholder);
    t.Check([](const S0_logicVideo& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "vp", bool(s.vp));
        scenescript::Require(ctx, "videoholder", bool(s.videoholder));
        scenescript::Require(ctx, "talkholder", bool(s.talkholder));
    });
}

void S0_logicVideo::Awake() {
    scenescript::Show(talkholder, false);
}

void S0_logicVideo::Update() {
    // No flag records the swap: on an object that stays active, the log line and both switches
    // repeat each frame while this test passes.
    if (!scenescript::VideoEnded(vp.Get())) return;
    platform::Log::Write("视频播放完毕");
    scenescript::Show(talkholder, true);
    scenescript::Show(videoholder, false);
}
