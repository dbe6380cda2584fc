#include "game/core/StoryScenes.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void StoryScenes::Describe(platform::TypeBuilder<StoryScenes>& t) {
    // A story scene whose file is missing stays a known story scene that cannot be
    // loaded: that room is refused, not the list, so saves naming other rooms stay
    // good. The content test fails for such a name in CI.
    t.Field("storyScenes", &StoryScenes::storyScenes);
    t.Field("testScenes", &StoryScenes::testScenes).SceneName();
    t.Check([](const StoryScenes& list, platform::LoadContext& ctx) {
        for (const std::string& name : list.storyScenes)
            if (name.empty())
                ctx.Fail("storyScenes holds an empty name");
            else if (!ctx.GetEngine().SceneExists(name))
                ctx.Warn("story scene \"" + name + "\" has no scene file; it cannot be loaded");
    });
}

bool StoryScenes::IsStoryScene(platform::Engine& engine, std::string_view name) {
    std::string error;
    auto list = engine.GetAssets().LoadData<StoryScenes>(AssetPath, error);
    if (!list) {
        // Asked every frame by some components: say it once, not sixty times a second.
        static std::string logged;
        if (error != logged) platform::Log::Write("No story scenes: " + error);
        logged = error;
        return false;
    }
    return std::find(list->storyScenes.begin(), list->storyScenes.end(), name) !=
           list->storyScenes.end();
}
