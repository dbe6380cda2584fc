#include "game/core/StoryScenes.h"

#include <algorithm>
#include <array>

bool StoryScenes::IsStoryScene(std::string_view name) {
    static constexpr std::array<std::string_view, 17> names = {
        "Opening",      "Bedroom",          "Bedroom_Clock",      "Flower_mainCopy",
        "Flower_main",  "Flower_Bookshelf", "Flower_Color",       "Flower_PhotoTalk",
        "Lab_MainTalk", "Lab_Main",         "Lab_Glass",          "Lab_Snake",
        "Lab_Suit",     "Lab_Box",          "Lab_SuitHideMemory", "Lab_CG2",
        "Lab_CG3"};
    return std::find(names.begin(), names.end(), name) != names.end();
}
