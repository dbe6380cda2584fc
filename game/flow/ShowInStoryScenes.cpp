/*
 * Matches the target's active state to the active scene, once in Awake and then on each update.
 */
#include "game/flow/ShowInStoryScenes.h"

#include "game/core/StoryScenes.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void ShowInStoryScenes::Describe(platform::TypeBuilder<ShowInStoryScenes>& t) {
    t.Field("target", &ShowInStoryScenes::target);
    t.Check([](const ShowInStoryScenes& s, platform::LoadContext& ctx) {
        // Hiding its own object would stop Update, and nothing here could show it again.
        if (s.target && s.target.Get() == &s.Object())
            ctx.Fail("the target must not carry this component");
    });
}

void ShowInStoryScenes::Awake() {
    Apply();
}

void ShowInStoryScenes::Update() {
    Apply();
}

void ShowInStoryScenes::Apply() {
    if (!target) return;
    platform::Scene* activeScene = GetEngine().ActiveScene();
    // With no active scene the target is hidden.
    const bool show = activeScene && StoryScenes::IsStoryScene(GetEngine(), activeScene->Name());
    if (target->ActiveSelf() != show) target->SetActive(show);
}
