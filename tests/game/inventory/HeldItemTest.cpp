// What the screen tells about the held item: the hand carries its picture,
// the bar marks it whenever it is the item shown, and a finger's name label
// goes after its time whatever happens meanwhile.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Game;

// A cabinet the clock key opens.
std::string Cabinet() {
    return testsupport::Drawer("Cabinet", {800, 300}, ItemName::ClockKey);
}

TEST(HeldItem, TheHandShowsTheHeldItemAndTheBarMarksItWhenItIsTheOneShown) {
    Game g;
    g.Rooms(Cabinet(), "");
    g.StartInBedroom();
    g.Inventory().AddItem(ItemName::ClockKey);
    g.TapAndSettle(invtest::SlotAt);  // the clock key in hand
    auto heldPicture = [&] {
        auto* image = g.Persistent("CursorCanvas/Hand/HeldItem").GetComponent<platform::Image>();
        return image->sprite ? image->sprite->path : std::string("-");
    };
    ASSERT_TRUE(g.Hand().ActiveSelf());
    EXPECT_EQ(heldPicture(), "images/items/ClockKey.svg");
    EXPECT_TRUE(g.Slot().IsSelected());

    // Picking up another item shows it, not marked: the hand keeps the clock key.
    g.Inventory().AddItem(ItemName::DrawKey);
    EXPECT_EQ(g.Slot().CurrentItem()->itemName, ItemName::DrawKey);
    EXPECT_FALSE(g.Slot().IsSelected());
    EXPECT_EQ(g.Cursor().CurrentItem(), ItemName::ClockKey);
    EXPECT_EQ(heldPicture(), "images/items/ClockKey.svg");
    // Browsing back to it: marked again.
    g.TapAndSettle(invtest::LeftAt);
    EXPECT_EQ(g.Slot().CurrentItem()->itemName, ItemName::ClockKey);
    EXPECT_TRUE(g.Slot().IsSelected());
    // A scene load shows the last item, unmarked; the mark follows the hand.
    g.Travel("Flower_main");
    EXPECT_EQ(g.Slot().CurrentItem()->itemName, ItemName::DrawKey);
    EXPECT_FALSE(g.Slot().IsSelected());
    EXPECT_TRUE(g.Hand().ActiveSelf());

    // Over the menu the hand is not drawn; the item stays held for the way back.
    g.Travel("Menu");
    EXPECT_FALSE(g.Hand().ActiveSelf());
    EXPECT_TRUE(g.Cursor().HoldItem());
    g.Travel("Bedroom");
    EXPECT_TRUE(g.Hand().ActiveSelf());
    // The marked slot, tapped, lets go of the item: the hand goes.
    g.TapAndSettle(invtest::LeftAt);
    ASSERT_TRUE(g.Slot().IsSelected());
    g.TapAndSettle(invtest::SlotAt);
    EXPECT_FALSE(g.Cursor().HoldItem());
    EXPECT_FALSE(g.Hand().ActiveSelf());
}

TEST(HeldItem, AFingersItemNameGoesAfterItsTimeAlsoWhenTheRoomChangesMeanwhile) {
    struct Case {
        std::string what;
        std::function<void(Game&)> meanwhile;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Game&) {}},
        {"leaves the room", [](Game& g) { g.Transitions().Transition("Bedroom", "Flower_main"); }},
        {"uses the item",
         [](Game& g) {
             g.game->Tap({800, 300}, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.Rooms(Cabinet(), "");
        g.StartInBedroom();
        g.Inventory().AddItem(ItemName::ClockKey);
        g.TapAndSettle(invtest::SlotAt, /*touch=*/true);
        ASSERT_TRUE(g.Tooltip().ActiveInHierarchy());
        c.meanwhile(g);
        g.game->RunFor(SlotUI::TouchTooltipSeconds + 0.2);
        EXPECT_FALSE(g.Tooltip().ActiveSelf());
        g.Settle();
        EXPECT_FALSE(g.Tooltip().ActiveSelf());
    }
}

}  // namespace
