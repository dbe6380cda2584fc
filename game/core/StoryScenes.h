#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/TypeRegistry.h"

namespace platform {
class Engine;
}

// The scene names the game's flow knows: the persistent scene and the menu by
// name; the story scenes, in which the player plays, and the scenes kept for
// tests and tools come from one data asset, assets/data/StoryScenes.json.
class StoryScenes : public platform::DataAsset {
public:
    static constexpr std::string_view Persistent = "Persistent";
    static constexpr std::string_view Menu = "Menu";
    static constexpr std::string_view AssetPath = "data/StoryScenes.json";

    static void Describe(platform::TypeBuilder<StoryScenes>& t);

    // True for the story scenes of the game (rooms, talks, close-ups, memories),
    // false for the menu, the persistent scene, test scenes and any other text.
    // Without a readable list nothing is a story scene (logged once per problem).
    static bool IsStoryScene(platform::Engine& engine, std::string_view name);

    // The scenes the player plays in, in story order.
    std::vector<std::string> storyScenes;
    // Scenes that only tests and tools load (the SDL demo, test rooms).
    std::vector<std::string> testScenes;
};
