#include "game/story/S0_logicEnd.h"

#include "game/core/StoryScenes.h"
#include "game/story/SceneScript.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void S0_logicEnd::Describe(platform::TypeBuilder<S0_logicEnd>& t) {
    t.Field("vp", &S0_logicEnd::vp);
    t.Field("videoholder", &S0_logicEnd::videoholder);
    t.Field("endCard", &S0_logicEnd::endCard);
    t.Field("endCardSeconds", &S0_logicEnd::endCardSeconds);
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
    if (endCard) {
        // The story's last picture before the menu: it stays for its time, a tap
        // (after the first second, so a tap meant for the video does not skip it) ends it.
        const bool first = !endCard->ActiveSelf();
        scenescript::Show(endCard, true);
        if (first) return;
        cardShown += GetEngine().DeltaTime();
        const bool tapped = cardShown >= 1 && GetEngine().GetInput().PointerWentDown();
        if (cardShown < endCardSeconds && !tapped) return;
    }
    scenescript::TransitionFromActive(std::string(StoryScenes::Menu));
}
