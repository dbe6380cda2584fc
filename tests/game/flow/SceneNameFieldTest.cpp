// A field marked as a scene name names an existing scene once the file is
// loaded, whatever the file said: null, an empty text or a left-out field
// refuse the file as surely as a misspelt name.
#include <gtest/gtest.h>

#include "game/puzzles/GameRealKey_SQ.h"
#include "tests/game/flow/SpineFixture.h"

namespace {

TEST(SceneNameFields, AnExitThatNamesNoSceneRefusesItsScene) {
    struct Case {
        // Pasted into the component's JSON right behind a comma, so it must hold at least one
        // field and no comma at its end.
        std::string fields;  // of the Teleport
        std::string problem;
    };
    // Null, left out and empty all give the same "names no scene", while a name that is given but
    // not found is quoted in an "unknown scene" message.
    const Case cases[] = {
        {R"("sceneFrom": "Bedroom", "sceneToGO": null)", "Teleport.sceneToGO: names no scene"},
        {R"("sceneFrom": "Bedroom")", "Teleport.sceneToGO: names no scene"},
        {R"("sceneFrom": "Bedroom", "sceneToGO": "")", "Teleport.sceneToGO: names no scene"},
        {R"("sceneToGO": "Bedroom")", "Teleport.sceneFrom: names no scene"},
        {R"("sceneFrom": "Bedroom", "sceneToGO": "Nowhere")",
         "Teleport.sceneToGO: unknown scene \"Nowhere\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new game for each case, since all of them write the same Hall file.
        spine::Game g;
        g.assets.Write("scenes/Hall.scene.json", R"({ "objects": [ { "name": "Door", "components": [
            { "type": "BoxCollider2D" }, { "type": "Teleport", )" +
                                                     c.fields + " } ] } ] }");
        ASSERT_TRUE(g.Start());
        platform::LogCapture log;
        EXPECT_EQ(g.Engine().LoadSceneNow("Hall"), nullptr);
        // The message leads from the file to the object, the component and the field, so the
        // author of a scene can find the spot. If it is absent, the first logged line is printed,
        // with a guard for an empty log.
        EXPECT_TRUE(log.Contains("scenes/Hall.scene.json: object \"Door\": " + c.problem))
            << (log.Lines().empty() ? "" : log.Lines().front());
    }
    // Both named: the scene loads.
    spine::Game g;
    // The counterpart to the cases above: it shows that the refusals came from the names and not
    // from the way the scene is written.
    g.assets.Write("scenes/Hall.scene.json", R"({ "objects": [ { "name": "Door", "components": [
        { "type": "Teleport", "sceneFrom": "Bedroom", "sceneToGO": "Menu" } ] } ] })");
    ASSERT_TRUE(g.Start());
    EXPECT_NE(g.Engine().LoadSceneNow("Hall"), nullptr);
}

TEST(SceneNameFields, AGameDataAssetWithoutItsGameIsRefused) {
    spine::Game g;
    ASSERT_TRUE(g.Start());
    const std::pair<std::string, bool> cases[] = {
        {R"({ "type": "GameRealKey_SQ" })", false},
        {R"({ "type": "GameRealKey_SQ", "gameName": null })", false},
        {R"({ "type": "GameRealKey_SQ", "gameName": "Flower_main" })", true},
    };
    int n = 0;
    for (const auto& [text, loads] : cases) {
        // Each text gets a path of its own, data/Key0.json to data/Key2.json, so a result kept for
        // an earlier path cannot answer for a later one.
        const std::string path = "data/Key" + std::to_string(n++) + ".json";
        g.assets.Write(path, text);
        std::string error;
        auto asset = g.Engine().GetAssets().LoadData<GameRealKey_SQ>(path, error);
        EXPECT_EQ(asset != nullptr, loads) << text;
        if (!loads) {
            // The reason comes back in `error`, which must start the complaint with the asset's
            // path, as a null result alone would not say which file is at fault.
            EXPECT_NE(error.find(path + ": GameRealKey_SQ.gameName: names no scene"),
                      std::string::npos)
                << error;
        }
    }
}

}  // namespace
