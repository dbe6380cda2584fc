// The focus ring of keyboard and controller play: where a press moves it, what
// it can reach, and that its taps are the pointer's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/FocusSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/BoxCollider2D.h"
#include "tests/platform/TestSupport.h"
#include "tests/support/Focus.h"

using namespace platform;

namespace {

// --- Where a press goes -------------------------------------------------------

TEST(FocusNavigation, APressGoesToTheNearestTargetThatWay) {
    // 100x100 boxes by their top-left corners; "near" lies up and to the right
    // of "mid", nearer than "right" but outside the cone of a press to the right.
    const std::vector<std::string> names = {"left", "mid", "right", "upper", "lower", "near"};
    const std::vector<Rect> layout = {{0, 400, 100, 100},   {400, 400, 100, 100},
                                      {800, 400, 100, 100}, {400, 0, 100, 100},
                                      {400, 800, 100, 100}, {520, 250, 100, 100}};
    struct Case {
        const char* from;
        FocusDirection direction;
        const char* expected;  // "" for none
    };
    const Case cases[] = {
        {"mid", FocusDirection::Left, "left"},
        {"mid", FocusDirection::Right, "right"},  // in the cone beats nearer beside it
        {"mid", FocusDirection::Up, "near"},      // the nearer of two in the cone
        {"mid", FocusDirection::Down, "lower"},
        {"left", FocusDirection::Right, "mid"},
        {"left", FocusDirection::Left, ""},  // nothing there: the focus stays
        {"lower", FocusDirection::Down, ""},
        {"upper", FocusDirection::Down, "near"},
        {"right", FocusDirection::Left, "near"},
        {"near", FocusDirection::Down, "mid"},
        {"lower", FocusDirection::Right, "right"},  // only outside the cone: still reached
    };
    auto index = [&](const char* name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(static_cast<int>(c.direction)));
        const int got = NearestInDirection(layout, index(c.from), c.direction);
        EXPECT_EQ(got < 0 ? "" : names[got], c.expected);
    }
}

TEST(FocusNavigation, TiesGoToTheHigherThenTheLeftThenTheEarlier) {
    // Two boxes as far up-left and down-left of the first; the lower one listed first.
    const std::vector<Rect> mirrored = {
        {400, 400, 100, 100}, {100, 550, 100, 100}, {100, 250, 100, 100}};
    EXPECT_EQ(NearestInDirection(mirrored, 0, FocusDirection::Left), 2);
    // As far to the upper left and the upper right: a press up goes left.
    const std::vector<Rect> sideBySide = {
        {400, 400, 100, 100}, {550, 100, 100, 100}, {250, 100, 100, 100}};
    EXPECT_EQ(NearestInDirection(sideBySide, 0, FocusDirection::Up), 2);
    // Two in the same place: the earlier.
    const std::vector<Rect> stacked = {{0, 0, 100, 100}, {300, 0, 100, 100}, {300, 0, 100, 100}};
    EXPECT_EQ(NearestInDirection(stacked, 0, FocusDirection::Right), 1);
    EXPECT_EQ(NearestInDirection(stacked, 1, FocusDirection::Right), -1);
}

// --- The ring in a scene ------------------------------------------------------

std::vector<std::string> downs;

class Piece : public Component, public ColliderPointerHandler {
public:
    void OnColliderPointerDown() override { downs.push_back(Object().Name()); }
};

class Focus : public ::testing::Test, public testsupport::Fixture {
protected:
    void SetUp() override {
        downs.clear();
        Start();
        REGISTER_TYPE(GetEngine().Types(), Piece);
        // Pieces in a row, a tagged door, a prop nothing acts on, a button in a
        // corner, a piece half under the button and one wholly under it, a hidden
        // talk whose catcher takes the screen with one button of its own on top,
        // and the bar's next button (Tab).
        assets.Write("scenes/Room.scene.json", R"({ "objects": [
          { "name": "Log", "components": [ { "type": "Probe" } ] },
          { "name": "P1", "position": [400, 540], "components": [
              { "type": "BoxCollider2D", "size": [100, 100] }, { "type": "Piece" } ] },
          { "name": "P2", "position": [800, 540], "components": [
              { "type": "BoxCollider2D", "size": [100, 100] }, { "type": "Piece" } ] },
          { "name": "Door", "tag": "Teleport", "position": [1200, 540], "components": [
              { "type": "BoxCollider2D", "size": [100, 300] } ] },
          { "name": "Prop", "position": [800, 200], "components": [
              { "type": "BoxCollider2D", "size": [100, 100] } ] },
          { "name": "HalfUnder", "position": [150, 140], "components": [
              { "type": "BoxCollider2D", "size": [200, 100] }, { "type": "Piece" } ] },
          { "name": "Under", "position": [100, 100], "components": [
              { "type": "BoxCollider2D", "size": [50, 50] }, { "type": "Piece" } ] },
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Corner", "position": [100, 100], "components": [
                  { "type": "UiRect", "size": [120, 120] }, { "type": "Button", "onClick": [
                      { "object": "Log", "component": "Probe", "method": "Say", "arg": "corner" } ] } ] },
              { "name": "Next", "position": [1700, 950], "components": [
                  { "type": "UiRect", "size": [100, 100] }, { "type": "ControlShortcut", "control": "NextPage" },
                  { "type": "Button", "onClick": [
                      { "object": "Log", "component": "Probe", "method": "Say", "arg": "next" } ] } ] } ] },
          { "name": "TalkCanvas", "components": [ { "type": "Canvas", "sortOrder": 5 } ], "children": [
              { "name": "Talk", "active": false, "position": [960, 540], "children": [
                  { "name": "Catcher", "components": [ { "type": "UiRect", "size": [1920, 1080] },
                      { "type": "FocusTarget", "ring": "TalkCanvas/Talk/Box" } ] },
                  { "name": "Box", "position": [0, 400], "components": [
                      { "type": "UiRect", "size": [1800, 200], "raycastTarget": false } ] },
                  { "name": "Record", "position": [800, -400], "components": [
                      { "type": "UiRect", "size": [100, 100] }, { "type": "Button", "onClick": [
                          { "object": "Log", "component": "Probe", "method": "Say", "arg": "record" } ] } ] } ] } ] } ] })");
        scene = GetEngine().LoadSceneNow("Room");
        ASSERT_NE(scene, nullptr);
        game->Step();
        testsupport::Events().clear();
    }
    FocusSystem& Ring() { return GetEngine().Focus(); }
    std::string Current() { return Ring().Current() ? Ring().Current()->Name() : ""; }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& t : Ring().Targets()) names.push_back(t.object->Name());
        return names;
    }
    Scene* scene = nullptr;
};

TEST_F(Focus, TheTargetsAreWhatAPressCouldReachWhereItReachesThem) {
    // Not the prop (nothing acts on it), not the piece wholly under the button.
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"P1", "P2", "Door", "HalfUnder", "Corner", "Next"}));
    for (const auto& t : Ring().Targets()) {
        SCOPED_TRACE(t.object->Name());
        const SceneObject* hit = GetEngine().Ui().ElementAt(t.point);
        if (t.object->GetComponent<BoxCollider2D>()) {
            EXPECT_EQ(hit, nullptr);
            EXPECT_EQ(&Physics2D::OverlapPoint(t.point)->Object(), t.object);
        } else {
            EXPECT_EQ(hit, t.object);
        }
    }
    // The half-covered piece is pressed beside the button, not at its centre.
    const auto targets = Ring().Targets();
    EXPECT_GT(targets[3].point.x, 160.0f);
    // A dimmed button takes no press, so the ring passes it by.
    scene->Find("Canvas/Corner")->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "Door", "HalfUnder", "Next"}));
}

TEST_F(Focus, KeysMoveTheRingAndAcceptPressesThePointerThereUntilAHandIsUsed) {
    EXPECT_FALSE(Ring().Visible());
    game->PressKey("Right");  // shows the ring on the first target, moves nothing
    EXPECT_TRUE(Ring().Visible());
    EXPECT_EQ(Current(), "P1");
    game->PressKey("Right");
    EXPECT_EQ(Current(), "P2");
    // The pointer follows the ring (so a held item's hand is seen there), without a press.
    const Vector2 at =
        GetEngine().GetInput().ScreenToReference(GetEngine().GetInput().PointerScreenPosition());
    EXPECT_EQ(at, (Vector2{800, 540}));
    EXPECT_TRUE(downs.empty());
    game->PressPad("a");
    EXPECT_EQ(downs, (std::vector<std::string>{"P2"}));
    game->PressPad("dpright");
    EXPECT_EQ(Current(), "Door");
    for (const char* key : {"Left", "Left", "Up", "Up"}) game->PressKey(key);
    EXPECT_EQ(Current(), "Corner");
    game->PressKey("Space");
    EXPECT_EQ(testsupport::Events(), (std::vector<std::string>{"Say corner Log"}));
    EXPECT_FALSE(GetEngine().BuildDrawList().empty());  // the ring

    // A mouse: the ring goes at once, and the next key brings it back where it was.
    game->MoveTo({1500, 100});
    game->Step();
    EXPECT_FALSE(Ring().Visible());
    EXPECT_TRUE(GetEngine().BuildDrawList().empty());
    game->PressKey("Down");
    EXPECT_TRUE(Ring().Visible());
    EXPECT_EQ(Current(), "Corner");
    // A finger likewise, on the frame it lands.
    game->PointerDown({1500, 100}, true);
    game->Step();
    EXPECT_FALSE(Ring().Visible());
    game->PointerUp({1500, 100}, true);
    game->Step();
}

TEST_F(Focus, AnOpenTalkTakesTheFocusKeepsItAndGivesItBack) {
    game->PressKey("Right");
    game->PressKey("Right");
    ASSERT_EQ(Current(), "P2");
    scene->Find("TalkCanvas/Talk")->SetActive(true);
    game->Step();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Catcher", "Record"}));
    EXPECT_EQ(Current(), "Catcher");
    // The ring outlines the talk's box, and moves from it.
    EXPECT_EQ(Ring().Targets()[0].rect, (Rect{60, 840, 1800, 200}));
    game->PressKey("Up");
    EXPECT_EQ(Current(), "Record");
    for (const char* key : {"Left", "Down", "Down", "Left"}) game->PressKey(key);
    EXPECT_EQ(Current(), "Catcher");  // nothing under the talk is reached
    game->PressKey("Return");
    EXPECT_TRUE(testsupport::Events().empty());
    scene->Find("TalkCanvas/Talk")->SetActive(false);
    game->Step();
    EXPECT_EQ(Current(), "P2");
}

TEST_F(Focus, AShortcutPressesItsButtonWhereverTheFocusIsWhileATapCouldReachIt) {
    game->PressKey("Right");
    game->PressKey("Tab");
    game->Step();
    EXPECT_EQ(testsupport::Events(), (std::vector<std::string>{"Say next Log"}));
    EXPECT_EQ(Current(), "P1");
    scene->Find("TalkCanvas/Talk")->SetActive(true);
    game->PressPad("rightshoulder");
    game->Step();
    EXPECT_EQ(testsupport::Events().size(), 1u);  // under the talk's catcher
}

TEST_F(Focus, AHeldStickOrKeyMovesAgainAfterADelayAndTwoSourcesHoldOneDirection) {
    game->PressKey("Right");  // shown on P1
    Input& input = GetEngine().GetInput();
    input.QueueControl({ControlEvent::Device::Pad, "leftx", 1});
    game->Step();
    EXPECT_EQ(Current(), "P2");
    input.QueueControl({ControlEvent::Device::Key, "Right", 1});  // a second hold: no new move
    game->RunFor(FocusSystem::RepeatDelay - 0.05);
    EXPECT_EQ(Current(), "P2");
    game->RunFor(0.1);
    EXPECT_EQ(Current(), "Door");
    input.QueueControl({ControlEvent::Device::Pad, "leftx", 0});
    game->Step();
    EXPECT_TRUE(input.ControlHeld(Control::Right));  // the key still holds it
    input.QueueControl({ControlEvent::Device::Key, "Right", 0});
    game->Step();
    EXPECT_FALSE(input.ControlHeld(Control::Right));
    EXPECT_TRUE(input.ControlWentUp(Control::Right));
    // The stick from one side straight to the other lets go and presses.
    input.QueueControl({ControlEvent::Device::Pad, "leftx", 1});
    input.QueueControl({ControlEvent::Device::Pad, "leftx", -1});
    game->Step();
    EXPECT_TRUE(input.ControlHeld(Control::Left));
    EXPECT_FALSE(input.ControlHeld(Control::Right));
}

TEST_F(Focus, ThePressTowardAnObjectLeadsThere) {
    EXPECT_TRUE(testsupport::FocusOn(*game, *scene->Find("Canvas/Corner")));
    EXPECT_EQ(Current(), "Corner");
    EXPECT_TRUE(testsupport::FocusOn(*game, *scene->Find("Door")));
    EXPECT_EQ(Current(), "Door");
    EXPECT_EQ(Ring().NextPressToward(*scene->Find("Prop")), Control::None);
}

}  // namespace
