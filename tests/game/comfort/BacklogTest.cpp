#include <gtest/gtest.h>

#include "game/comfort/DialogueLog.h"
#include "tests/game/story/DialogueFixture.h"

namespace {

using dialoguetest::Bench;

// The 记录 button and panel in a scene of their own, above the talk's panel.
DialogueBacklog& AddBacklog(Bench& b) {
    b.assets.Write("scenes/Backlog.scene.json", R"({ "objects": [
      { "name": "BacklogCanvas", "components": [
          { "type": "Canvas", "sortOrder": 70 },
          { "type": "DialogueBacklog", "button": "BacklogCanvas/RecordButton", "panel": "BacklogCanvas/Panel",
            "linesText": "BacklogCanvas/Panel/Lines", "visibleLines": 2 } ],
        "children": [
          { "name": "RecordButton", "active": false, "position": [1780, 70], "components": [
              { "type": "UiRect", "size": [180, 72] },
              { "type": "Button", "onClick": [
                  { "object": "BacklogCanvas", "component": "DialogueBacklog", "method": "Open" } ] } ] },
          { "name": "Panel", "active": false, "position": [960, 540], "children": [
              { "name": "Shade", "components": [ { "type": "UiRect", "size": [1920, 1080] } ] },
              { "name": "Lines", "components": [ { "type": "UiRect", "raycastTarget": false }, { "type": "Text" } ] } ] } ] } ] })");
    b.Engine().LoadSceneNow("Backlog");
    return *b.Engine().GetScene("Backlog")->Find("BacklogCanvas")->GetComponent<DialogueBacklog>();
}

std::string Shown(Bench& b) {
    return b.Engine()
        .GetScene("Backlog")
        ->Find("BacklogCanvas/Panel/Lines")
        ->GetComponent<platform::Text>()
        ->text;
}

TEST(Backlog, ListsTheLinesSoFarScrollsAndClosingGoesOnFromTheSameLine) {
    Bench b("Dialog02Guide01", "A\n一\nB\n二\n三\n四", 0.0f);
    DialogueBacklog& backlog = AddBacklog(b);
    ASSERT_TRUE(b.StartAlone());
    b.game->Step(2);
    b.Tap();
    b.game->Step(3);
    b.Tap();
    b.game->Step(3);
    ASSERT_EQ(b.Line(), "三");
    platform::SceneObject& button =
        *b.Engine().GetScene("Backlog")->Find("BacklogCanvas/RecordButton");
    EXPECT_TRUE(button.ActiveSelf());

    b.game->Tap({1780, 70});  // 记录: the talk does not take this tap
    EXPECT_EQ(b.Line(), "三");
    EXPECT_EQ(Shown(b), "乙：二\n乙：三\n");  // the latest two of the three seen
    backlog.Scroll(-5);
    EXPECT_EQ(Shown(b), "甲：一\n乙：二\n");
    b.Tap();  // on the open panel: the talk waits
    b.game->Step(3);
    EXPECT_EQ(b.Line(), "三");

    backlog.Close();
    b.Tap();
    b.game->Step(3);
    EXPECT_EQ(b.Line(), "四");
    b.Tap();
    b.game->Step();
    EXPECT_FALSE(b.Running());
    b.game->Step();
    EXPECT_FALSE(button.ActiveSelf());  // no conversation, no 记录
}

TEST(Backlog, AShortListStartsAtTheTopOfThePanel) {
    Bench b("Dialog02Guide01", "A\n一\nB\n二", 0.0f);
    DialogueBacklog& backlog = AddBacklog(b);
    ASSERT_TRUE(b.StartAlone());
    b.game->Step(2);
    backlog.Open();
    EXPECT_EQ(Shown(b), "甲：一\n \n");  // one line, then the row that keeps it at the top
}

}  // namespace
