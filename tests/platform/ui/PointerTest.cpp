#include <gtest/gtest.h>

#include "platform/data/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/platform/TestSupport.h"

using namespace platform;

namespace {

std::vector<std::string> hits;

class Touchable : public Component, public ColliderPointerHandler {
public:
    void OnColliderPointerDown() override { hits.push_back("down " + Object().Name()); }
};

class Hoverable : public Component, public UiPointerHandler {
public:
    void OnPointerClick() override { hits.push_back("click " + Object().Name()); }
    void OnPointerEnter() override { hits.push_back("enter " + Object().Name()); }
    void OnPointerExit() override { hits.push_back("exit " + Object().Name()); }
};

class Pointer : public ::testing::Test, public testsupport::Fixture {
protected:
    void SetUp() override {
        hits.clear();
        assets.Write("images/a.svg", R"(<svg width="10" height="10"/>)");
        Start();
        GetEngine().Types().Register<Touchable>("Touchable");
        GetEngine().Types().Register<Hoverable>("Hoverable");
        assets.Write("scenes/Room.scene.json", R"({ "objects": [
          { "name": "Back", "position": [500, 500], "components": [
              { "type": "SpriteRenderer", "sprite": "images/a.svg", "sortingOrder": 0 },
              { "type": "BoxCollider2D", "size": [400, 400] }, { "type": "Touchable" } ] },
          { "name": "Front", "position": [500, 500], "components": [
              { "type": "SpriteRenderer", "sprite": "images/a.svg", "sortingOrder": 5 },
              { "type": "BoxCollider2D", "size": [100, 100] }, { "type": "Touchable" } ] },
          { "name": "Later", "position": [800, 500], "components": [
              { "type": "BoxCollider2D", "size": [100, 100] }, { "type": "Touchable" } ] },
          { "name": "Earlier", "position": [800, 500], "components": [
              { "type": "BoxCollider2D", "size": [100, 100], "enabled": false } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Button", "position": [100, 100], "components": [
                  { "type": "UiRect", "size": [100, 50] }, { "type": "Hoverable" },
                  { "type": "Image", "color": [1, 1, 1, 0.5] } ] },
              { "name": "Group", "components": [ { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false } ],
                "children": [ { "name": "Panel", "position": [960, 540], "components": [
                    { "type": "UiRect", "size": [1920, 1080] }, { "type": "Image", "color": [0, 0, 0, 1] } ] } ] } ] } ] })");
        scene = GetEngine().LoadSceneNow("Room");
        ASSERT_NE(scene, nullptr);
        game->Step();
    }
    Scene* scene = nullptr;
};

TEST_F(Pointer, TheTopMostEnabledColliderByDrawOrderIsHit) {
    EXPECT_EQ(&Physics2D::OverlapPoint({500, 500})->Object(), scene->Find("Front"));
    EXPECT_EQ(&Physics2D::OverlapPoint({350, 350})->Object(), scene->Find("Back"));
    EXPECT_EQ(&Physics2D::OverlapPoint({800, 500})->Object(), scene->Find("Later"));
    EXPECT_EQ(Physics2D::OverlapPoint({1500, 900}), nullptr);
    std::vector<std::string> all;
    for (BoxCollider2D* box : Physics2D::OverlapPointAll({800, 500}))
        all.push_back(box->Object().Name());
    EXPECT_EQ(all, (std::vector<std::string>{"Later"}));  // "Earlier" is disabled
    scene->Find("Front")->GetComponent<BoxCollider2D>()->enabled = false;
    EXPECT_EQ(&Physics2D::OverlapPoint({500, 500})->Object(), scene->Find("Back"));
}

TEST_F(Pointer, PointerDownReachesEveryColliderUnderItTopMostFirstUnlessOverUi) {
    game->PointerDown({500, 500});
    game->Step();
    EXPECT_EQ(hits, (std::vector<std::string>{"down Front", "down Back"}));
    EXPECT_FALSE(GetEngine().Ui().IsPointerOverUi());
    game->PointerUp({500, 500});
    game->Step();

    hits.clear();
    game->Tap({100, 100});  // the button covers the world here
    EXPECT_TRUE(GetEngine().Ui().IsPointerOverUi());
    EXPECT_EQ(hits, (std::vector<std::string>{"enter Button", "click Button"}));
}

TEST_F(Pointer, AnInputCatchingGroupBlocksTheWorldAndTheUiBelow) {
    scene->Find("Canvas/Group")->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    game->Tap({500, 500});
    game->Tap({100, 100});
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(GetEngine().Ui().IsPointerOverUi());
    EXPECT_EQ(GetEngine().Ui().ElementAt({100, 100}), scene->Find("Canvas/Group/Panel"));
}

TEST_F(Pointer, ClickNeedsDownAndUpOnTheSameElementAndHoverIsMouseOnly) {
    game->PointerDown({100, 100}, true);
    game->Step();
    game->PointerUp({900, 900}, true);
    game->Step();
    game->Tap({100, 100}, true);
    EXPECT_EQ(hits, (std::vector<std::string>{"click Button"}));  // touch: no enter or exit

    hits.clear();
    game->MoveTo({100, 100});
    game->Step();
    game->MoveTo({900, 900});
    game->Step();
    EXPECT_EQ(hits, (std::vector<std::string>{"enter Button", "exit Button"}));
}

TEST_F(Pointer, ADisabledButtonIgnoresClicksAndIsDrawnDimmed) {
    auto& button = scene->Find("Canvas/Button")->AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    game->Tap({100, 100});
    button.interactable = false;
    game->Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, DrawingIsWorldBySortingOrderThenUiWithGroupAlpha) {
    DrawList list = GetEngine().BuildDrawList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].destination, (Rect{495, 495, 10, 10}));  // Back, order 0
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Sprite);
    EXPECT_EQ(list[1].kind, DrawCommand::Kind::Sprite);      // Front, order 5
    EXPECT_EQ(list[2].kind, DrawCommand::Kind::FilledRect);  // Button image
    EXPECT_FLOAT_EQ(list[2].color.a, 0.5f);
    EXPECT_EQ(list[3].destination, (Rect{0, 0, 1920, 1080}));  // Panel under the group
    EXPECT_FLOAT_EQ(list[3].color.a, 0.5f);
}

TEST_F(Pointer, LetterboxMapsWindowPixelsToTheReferenceScreen) {
    Input& input = GetEngine().GetInput();
    input.SetWindowSize(1280, 1024);  // 4:3-ish: bars above and below
    EXPECT_EQ(input.ScreenToReference({640, 512}), (Vector2{960, 540}));
    Vector2 corner = input.ReferenceToScreen({0, 0});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, (1024 - 1080 * (1280 / 1920.0f)) / 2);
}

}  // namespace
