// The game's own scenes from start-up to a story scene and back, headless:
// the menu's buttons are tapped where the player sees them.
#include <gtest/gtest.h>

#include "game/flow/Teleport.h"
#include "game/flow/TransitionManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/objects/Interactive.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/Game.h"

namespace {

// The real game on a save folder of its own, started afresh by Boot.
class SpineFlow : public ::testing::Test, public testsupport::Game {
protected:
    SpineFlow() : Game("flow", Assets::Real) {}
    void SetUp() override { ASSERT_TRUE(Boot()); }
    bool ContinueOn() {
        return Get<platform::Button>("Menu", "MenuCanvas/ContinueButton")->interactable;
    }
    // The guide's talk, tapped through line by line as it is typed out.
    void TapThroughTheGuidesTalk() {
        for (int line = 0; line < 20 && Shown("Bedroom", "GuideCanvas/DialoguePanel"); ++line) {
            game->RunFor(3);
            game->Tap({960, 540});
        }
    }
    // The drawer key used on the drawer: the room reloads with it open.
    void OpenTheDrawerWithItsKey() {
        InventoryManager::Instance()->AddItem(ItemName::DrawKey);
        Get<Interactive>("Bedroom", "BedsideDrawer")->CheckItem(ItemName::DrawKey);
        TapAndSettle({960, 540});
    }
    std::string SavedScene() { return SaveJson()["TransitionManager"]["currentScene"]; }
};

TEST_F(SpineFlow, MenuNewGameRoomsBackToTheMenuAndContinue) {
    ASSERT_TRUE(Engine().GetScene("Menu"));
    EXPECT_EQ(ActiveName(), "Persistent");
    EXPECT_FALSE(Shown("Persistent", "UICanvas/StoryButtons"));  // nothing to go back from
    EXPECT_FALSE(Shown("Persistent", "UICanvas/SettingsPanel"));
    EXPECT_EQ(game->Audio().Count("Music/BGM/bgm_ChillPianoPiece"), 1u);

    TapAndSettle({960, 345});  // 新游戏
    EXPECT_EQ(ActiveName(), "Opening");
    EXPECT_FALSE(Engine().GetScene("Menu"));
    EXPECT_TRUE(Shown("Persistent", "UICanvas/StoryButtons/BackToMenuButton"));

    // On into the bedroom, as the opening's talk does at its end.
    TransitionManager::Instance()->Transition("Opening", "Bedroom");
    TapAndSettle({960, 540});  // a tap on the talk's panel; the transition runs meanwhile
    ASSERT_EQ(ActiveName(), "Bedroom");
    EXPECT_EQ(SavedScene(), "Opening");  // saved when the opening was left
    // The guide's talk, tapped through: its panel covers the corner buttons.
    TapThroughTheGuidesTalk();
    ASSERT_FALSE(Shown("Bedroom", "GuideCanvas/DialoguePanel"));
    // The game stays paused until the drawer is open: opened with its key.
    OpenTheDrawerWithItsKey();

    TapAndSettle({70, 46});  // 菜单
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_FALSE(Engine().GetScene("Bedroom"));
    EXPECT_EQ(SavedScene(), "Bedroom");
    EXPECT_FALSE(Shown("Persistent", "UICanvas/StoryButtons"));

    TapAndSettle({960, 495});  // 继续
    EXPECT_EQ(ActiveName(), "Bedroom");
    EXPECT_FALSE(Engine().GetScene("Menu"));
    EXPECT_EQ(game->Audio().Count("Music/BGM/bgm_scene01bedroom"), 1u);
}

TEST_F(SpineFlow, SettingsOpenFromTheMenuAndCloseAgainAndQuitQuits) {
    game->Tap({960, 645});  // 设置
    EXPECT_TRUE(Shown("Persistent", "UICanvas/SettingsPanel"));
    game->Tap({960, 345});  // the panel covers the menu: 新游戏 is not reached
    EXPECT_FALSE(TransitionManager::Instance()->IsTransitionRunning());
    game->Tap({960, 805});  // 关闭
    EXPECT_FALSE(Shown("Persistent", "UICanvas/SettingsPanel"));
    game->Tap({960, 795});  // 退出
    EXPECT_TRUE(Engine().QuitRequested());
}

// The bedroom before the drawer is open: the guide's talk has ended but keeps
// the game paused. The corner buttons dim while the talk runs, but for 设置,
// which opens over the talk without moving it on; 菜单 leads to the menu as
// soon as they are lit again; 继续 comes back.
TEST_F(SpineFlow, TheCornerButtonsDimDuringATalkAndTheMenuButtonWorksWhenLit) {
    TapAndSettle({960, 345});  // 新游戏
    TransitionManager::Instance()->Transition("Opening", "Bedroom");
    TapAndSettle({960, 540});
    ASSERT_EQ(ActiveName(), "Bedroom");
    ASSERT_TRUE(Shown("Bedroom", "GuideCanvas/DialoguePanel"));
    game->Step(2);
    const char* corner[] = {"BackToMenuButton", "HintButton"};
    auto lit = [&](const char* name) {
        return Engine()
            .GetScene("Persistent")
            ->Find(std::string("UICanvas/StoryButtons/") + name)
            ->GetComponent<platform::Button>()
            ->interactable;
    };
    for (const char* name : corner) EXPECT_FALSE(lit(name)) << name;
    EXPECT_TRUE(lit("SettingsButton"));
    auto line = [&] {
        return Engine()
            .GetScene("Bedroom")
            ->Find("GuideCanvas/DialoguePanel/Line")
            ->GetComponent<platform::Text>()
            ->GetText();
    };
    game->Step(240);  // the line typed out: a tap on the talk would now go to the next
    const std::string before = line();
    const platform::Rect settings = Engine()
                                        .GetScene("Persistent")
                                        ->Find("UICanvas/StoryButtons/SettingsButton")
                                        ->GetComponent<platform::UiRect>()
                                        ->ScreenRect();
    TapAndSettle({settings.x + settings.width / 2, settings.y + settings.height / 2});  // 设置
    EXPECT_TRUE(Shown("Persistent", "UICanvas/SettingsPanel"));
    EXPECT_EQ(line(), before) << "the tap opened the settings, it did not move the talk on";
    Engine().GetScene("Persistent")->Find("UICanvas/SettingsPanel")->SetActive(false);
    TapThroughTheGuidesTalk();
    ASSERT_FALSE(Shown("Bedroom", "GuideCanvas/DialoguePanel"));
    game->Step(2);
    for (const char* name : corner) EXPECT_TRUE(lit(name)) << name;
    EXPECT_FALSE(TransitionManager::Instance()->CanTransition());  // the guide waits for the drawer

    TapAndSettle({110, 56});  // 菜单
    ASSERT_EQ(ActiveName(), "Menu");
    EXPECT_EQ(SavedScene(), "Bedroom");
    game->Audio().Clear();
    TapAndSettle({960, 495});  // 继续
    EXPECT_EQ(ActiveName(), "Bedroom");

    // The finished talk does not come back, and the guide still waits for the drawer.
    EXPECT_FALSE(Shown("Bedroom", "GuideCanvas/DialoguePanel"));
    EXPECT_EQ(game->Audio().Count("sound_dia"), 0u);
    EXPECT_FALSE(TransitionManager::Instance()->CanTransition());
    // Nor for a frame in the reload after the drawer is opened.
    OpenTheDrawerWithItsKey();
    EXPECT_EQ(game->Audio().Count("sound_dia"), 0u);
    EXPECT_TRUE(TransitionManager::Instance()->CanTransition());
}

TEST_F(SpineFlow, ANewGameOverASavedGameAsksOnceAndOnlyTheAnswerReplacesIt) {
    data.Write("SAVE/data.sav", R"({ "GameManager": { "gameWeek": 1 },
        "TransitionManager": { "currentScene": "Bedroom" } })");
    ASSERT_TRUE(Boot());
    const std::string saved = data.Read("SAVE/data.sav");
    TapAndSettle({960, 345});  // 新游戏 over the saved game
    EXPECT_TRUE(Shown("Menu", "MenuCanvas/NewGameQuestion"));
    EXPECT_EQ(Engine()
                  .GetScene("Menu")
                  ->Find("MenuCanvas/NewGameQuestion/Text")
                  ->GetComponent<platform::Text>()
                  ->GetText(),
              "开始新游戏将覆盖当前进度");
    EXPECT_EQ(ActiveName(), "Persistent");  // still in the menu
    EXPECT_EQ(data.Read("SAVE/data.sav"), saved);
    TapAndSettle({1110, 610});  // 取消
    EXPECT_FALSE(Shown("Menu", "MenuCanvas/NewGameQuestion"));
    EXPECT_EQ(ActiveName(), "Persistent");  // still in the menu
    EXPECT_EQ(data.Read("SAVE/data.sav"), saved);
    TapAndSettle({960, 345});  // 新游戏 again, then 确定
    TapAndSettle({810, 610});
    EXPECT_EQ(ActiveName(), "Opening");
}

TEST_F(SpineFlow, OnAFreshInstallContinueIsOffAndATapOnItDoesNothing) {
    // The same with a save that has no scene to go to.
    for (bool withSave : {false, true}) {
        SCOPED_TRACE(withSave);
        if (withSave) {
            data.Write("SAVE/data.sav", R"({ "GameManager": {}, "TransitionManager": {},
                "InventoryManager": {}, "ObjectManager": {} })");
            ASSERT_TRUE(Boot());
        }
        EXPECT_FALSE(ContinueOn());
        game->Audio().Clear();
        TapAndSettle({960, 495});  // 继续
        EXPECT_EQ(game->Audio().Calls(), std::vector<std::string>{});
        EXPECT_EQ(ActiveName(), "Persistent");
        EXPECT_TRUE(Shown("Menu", "MenuCanvas/ContinueButton"));
    }
}

TEST_F(SpineFlow, ContinueWithADamagedSaveShowsTheNotice) {
    data.Write("SAVE/data.sav", "{ \"TransitionManager\": ");
    ASSERT_TRUE(Boot());
    EXPECT_TRUE(ContinueOn());  // on: the tap says why it cannot continue
    game->Tap({960, 495});
    game->Step();
    EXPECT_TRUE(Shown("Menu", "MenuCanvas/DamagedNotice"));
    EXPECT_EQ(Engine()
                  .GetScene("Menu")
                  ->Find("MenuCanvas/DamagedNotice")
                  ->GetComponent<platform::Text>()
                  ->GetText(),
              "存档损坏，无法继续");
    EXPECT_EQ(ActiveName(), "Persistent");
    EXPECT_TRUE(data.Exists("SAVE/data.sav.damaged"));
}

}  // namespace
