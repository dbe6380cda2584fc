#include "game/core/StoryScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "tests/support/Game.h"

namespace {

// The real game's assets, read by an engine that does not save.
struct RealAssets : testsupport::Game {
    RealAssets() : Game("story-scenes", Assets::Real) { Open({.saving = false}); }
};

// The list and the scene files agree: each name it gives has a file, and each
// file is the menu, the persistent scene, or listed once.
TEST(StoryScenes, TheListAndTheSceneFilesAgree) {
    RealAssets real;
    std::string error;
    auto list = real.Engine().GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
    ASSERT_TRUE(list) << error;
    EXPECT_FALSE(list->storyScenes.empty());

    std::multiset<std::string> listed(list->storyScenes.begin(), list->storyScenes.end());
    listed.insert(list->testScenes.begin(), list->testScenes.end());
    for (const std::string& name : listed)
        EXPECT_EQ(listed.count(name), 1u) << name << " is listed more than once";
    for (const std::string& name : list->storyScenes)
        EXPECT_TRUE(real.Engine().SceneExists(name)) << "story scene " << name << " has no file";
    for (std::string_view fixed : {StoryScenes::Menu, StoryScenes::Persistent})
        EXPECT_EQ(listed.count(std::string(fixed)), 0u) << fixed << " is known by name";

    for (const std::string& file : real.Engine().SceneNames())
        EXPECT_TRUE(file == StoryScenes::Menu || file == StoryScenes::Persistent ||
                    listed.count(file) == 1)
            << "scenes/" << file
            << ".scene.json is neither a story scene nor a test scene: add it to "
            << StoryScenes::AssetPath;
}

TEST(StoryScenes, OnlyListedStoryScenesAreStoryScenes) {
    RealAssets real;
    const struct {
        const char* name;
        bool story;
    } cases[] = {{"Bedroom", true}, {"Lab_CG3", true},  {"Menu", false}, {"Persistent", false},
                 {"Demo", false},   {"Nowhere", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(StoryScenes::IsStoryScene(real.Engine(), c.name), c.story) << c.name;
}

// A story scene without a file stays a story scene (that room alone cannot be
// loaded, so saves naming others stay good); the load warns once naming it. A
// test scene must have its file.
TEST(StoryScenes, AStorySceneWithoutAFileIsKeptAndNamedInOneWarning) {
    testsupport::Game g("story-scenes");
    g.assets.Write("scenes/Bedroom.scene.json", R"({ "objects": [] })");
    g.assets.Write("data/StoryScenes.json",
                   R"({ "type": "StoryScenes", "storyScenes": [ "Bedroom", "Bedrom" ] })");
    {
        platform::Engine& engine = g.Open({.saving = false});
        platform::LogCapture log;
        EXPECT_TRUE(StoryScenes::IsStoryScene(engine, "Bedroom"));
        EXPECT_TRUE(StoryScenes::IsStoryScene(engine, "Bedrom"));
        EXPECT_FALSE(engine.SceneExists("Bedrom"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("data/StoryScenes.json"), std::string::npos)
            << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("story scene \"Bedrom\" has no scene file"),
                  std::string::npos)
            << log.Lines()[0];
    }

    g.assets.Write(
        "data/StoryScenes.json",
        R"({ "type": "StoryScenes", "storyScenes": [ "Bedroom" ], "testScenes": [ "Tst" ] })");
    platform::Engine& other = g.Open({.saving = false});  // one engine at a time: the first ends
    platform::LogCapture refused;
    EXPECT_FALSE(StoryScenes::IsStoryScene(other, "Bedroom"));
    ASSERT_FALSE(refused.Lines().empty());
    EXPECT_NE(refused.Lines()[0].find("testScenes[0]: unknown scene \"Tst\""), std::string::npos)
        << refused.Lines()[0];
}

}  // namespace
