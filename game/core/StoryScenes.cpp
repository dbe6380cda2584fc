#include "game/core/StoryScenes.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void StoryScenes::Describe(platform::TypeBuilder<StoryScenes>& t) {
    // Every name must have a scene file: a typo fails the asset with file and field.
    t.Field("storyScenes", &StoryScenes::storyScenes).SceneName();
    t.Field("testScenes", &StoryScenes::testScenes).SceneName();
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
