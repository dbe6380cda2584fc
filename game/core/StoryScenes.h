#pragma once

#include <string_view>

// The scene names the game's flow knows: the persistent scene, the menu and
// the story scenes, in which the player plays.
class StoryScenes {
public:
    static constexpr std::string_view Persistent = "Persistent";
    static constexpr std::string_view Menu = "Menu";

    // True for the story scenes of the game (rooms, talks, close-ups, memories),
    // false for the menu, the persistent scene and any other text.
    static bool IsStoryScene(std::string_view name);
};
