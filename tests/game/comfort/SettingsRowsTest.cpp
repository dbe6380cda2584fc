#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/comfort/SettingsRows.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace {

// Five rows, two columns of two: a page of four and a page of one, and a row
// hidden in the file that stays out of the layout.
const char* Panel = R"({ "objects": [
  { "name": "Panel", "children": [
      { "name": "Rows", "components": [
          { "type": "SettingsRows", "columns": [-400, 400], "top": -100, "spacing": 120,
            "rowsPerColumn": 2, "pageButton": "Panel/More" } ],
        "children": [ { "name": "A" }, { "name": "B" }, { "name": "Off", "active": false },
                      { "name": "C" }, { "name": "D" }, { "name": "E" } ] },
      { "name": "More", "active": false } ] } ] })";

TEST(SettingsRowsTest, RowsFillTheColumnsFromTheTopAndPagesTakeTheRest) {
    testsupport::TempFolder assets{"settings-rows"}, data{"settings-rows-data"};
    assets.Write("scenes/Panel.scene.json", Panel);
    platform::HeadlessGame game({assets.Path(), data.Path(), 1.0 / 60});
    RegisterGameTypes(game.GetEngine().Types());
    platform::Scene* scene = game.GetEngine().LoadSceneNow("Panel");
    ASSERT_TRUE(scene);
    game.Step();
    auto* rows = scene->Find("Panel/Rows")->GetComponent<SettingsRows>();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->PageCount(), 2);
    EXPECT_TRUE(scene->Find("Panel/More")->ActiveSelf());
    struct Place {
        const char* row;
        float x, y;
        bool firstPage;
    };
    for (const Place& p :
         {Place{"A", -400, -100, true}, Place{"B", -400, 20, true}, Place{"C", 400, -100, true},
          Place{"D", 400, 20, true}, Place{"E", -400, -100, false}}) {
        platform::SceneObject* row = scene->Find(std::string("Panel/Rows/") + p.row);
        EXPECT_FLOAT_EQ(row->LocalPosition().x, p.x) << p.row;
        EXPECT_FLOAT_EQ(row->LocalPosition().y, p.y) << p.row;
        EXPECT_EQ(row->ActiveSelf(), p.firstPage) << p.row;
    }
    EXPECT_FALSE(scene->Find("Panel/Rows/Off")->ActiveSelf());
    rows->NextPage();
    EXPECT_TRUE(scene->Find("Panel/Rows/E")->ActiveSelf());
    EXPECT_FALSE(scene->Find("Panel/Rows/A")->ActiveSelf());
    rows->NextPage();  // and round to the first
    EXPECT_TRUE(scene->Find("Panel/Rows/A")->ActiveSelf());
    EXPECT_FALSE(scene->Find("Panel/Rows/E")->ActiveSelf());
}

}  // namespace
