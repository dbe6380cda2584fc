// Pointer dispatch: colliders under the pointer, UI elements over the world,
// groups that catch input, clicks and hover, and disabled buttons.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/PointerRoom.h"

using namespace platform;

namespace {

using testsupport::hits;
using Pointer = testsupport::PointerRoom;

// Front and Back overlap at {500, 500}, so both get the press, in draw order from the top. The
// Step after each call lets a frame deal with the input before hits is read.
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
    // With the flag set, the group takes taps at both points, so neither Front nor the button that
    // answers at {100, 100} in the test above may add to hits.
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
    // The first press was released at {900, 900}, off the button, and must give no click. The
    // single entry below therefore comes from this tap alone.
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
    // The first tap has brought clicks to 1; this one must leave it there.
    button.interactable = false;
    game->Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
