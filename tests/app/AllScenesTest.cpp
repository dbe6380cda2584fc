// Every scene file of the game builds and resolves every name, so a typo in
// scene data is found here and not by a player.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/headless/HeadlessGame.h"

namespace {

TEST(AllScenes, EverySceneFileLoadsWithoutErrorsOrWarnings) {
    platform::HeadlessGame game({ASSETS_DIR, "", 1.0 / 60});
    RegisterAllTypes(game.GetEngine().Types());
    const auto& names = game.GetEngine().SceneNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        std::string file = "scenes/" + name + ".scene.json";
        auto text = game.GetEngine().GetAssets().Source().ReadAll(file);
        ASSERT_TRUE(text) << file;
        platform::LogCapture log;
        std::string error;
        auto scene = platform::SceneLoader::Load(game.GetEngine(), name, *text, file, error);
        EXPECT_TRUE(scene) << error;
        for (const auto& line : log.Lines()) ADD_FAILURE() << line;
    }
}

}  // namespace
