#include "game/story/S0_logicEnd.h"

#include "game/core/StoryScenes.h"
#include "game/story/SceneScript.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

void S0_logicEnd::Describe(platform::TypeBuilder<S0_logicEnd>& t) {
    t.Field("vp", &S0_logicEnd::vp);
    t.Field("videoholder", &S0_logicEnd::videoholder);
    t.Check([](const S0_logicEnd& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "vp", bool(s.vp));
        scenescript::Require(ctx, "videoholder", bool(s.videoholder));
        for (const platform::SceneObject* o = &s.Object(); o; o = o->Parent())
            if (o == s.videoholder.Get())
                ctx.Fail(
                    "must not sit on or under \"videoholder\": hiding it would stop the way "
                    "back to the menu");
    });
}

void S0_logicEnd::Update() {
    if (!scenescript::VideoEnded(vp.Get())) return;
    if (!logged) platform::Log::Write("视频播放完毕");
    logged = true;
    scenescript::Show(videoholder, false);
    scenescript::TransitionFromActive(std::string(StoryScenes::Menu));
}
