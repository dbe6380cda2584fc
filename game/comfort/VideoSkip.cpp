#include "game/comfort/VideoSkip.h"

#include "game/comfort/TapUse.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

void VideoSkip::Describe(platform::TypeBuilder<VideoSkip>& t) {
    t.Field("skipButton", &VideoSkip::skipButton);
    t.Field("showSeconds", &VideoSkip::showSeconds);
    t.Method("Skip", &VideoSkip::Skip);
}

platform::VideoPlayer* VideoSkip::Playing() const {
    platform::Engine& engine = GetEngine();
    platform::Scene* room = engine.ActiveScene();
    for (platform::VideoPlayer* video : engine.FindAll<platform::VideoPlayer>())
        if (video->IsPlaying() && room && &video->Object().OwnerScene() == room) return video;
    return nullptr;
}

void VideoSkip::Skip() {
    if (platform::VideoPlayer* video = Playing()) {
        platform::Log::Write("跳过视频");
        video->SkipToEnd();
    }
    shownLeft = 0;
    if (skipButton) skipButton->SetActive(false);
    tapuse::Take(GetEngine().GetInput());
}

void VideoSkip::Update() {
    if (!skipButton) return;
    platform::Engine& engine = GetEngine();
    const bool playing = Playing() != nullptr;
    if (skipButton->ActiveSelf()) {
        shownLeft -= engine.DeltaTime();
        if (!playing || shownLeft <= 0) skipButton->SetActive(false);
        return;
    }
    if (playing && engine.GetInput().PointerWentDown() && !tapuse::Taken(engine.GetInput())) {
        skipButton->SetActive(true);
        shownLeft = showSeconds;
    }
}
