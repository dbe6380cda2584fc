// The pointer's dispatch of world taps by tag, with and without a held item,
// the taps it must not dispatch, and the hand that follows the pointer.
#include <gtest/gtest.h>

#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Game;
using invtest::WorldItem;

// The room every dispatch case taps in, one object per kind of target.
std::string DispatchRoom() {
    // The pieces are joined with commas into one list of scene objects, so a new object needs its
    // own comma. BareDoor, Ghost and Crate carry a tag without the component that goes with it,
    // and Plant carries the component without the tag, which lets a case tell which of the two a
    // tap looks at.
    return invtest::Exit("Door", "Bedroom", "Flower_main", {200, 200}) + "," + R"(
      { "name": "BareDoor", "tag": "Teleport", "position": [400, 200], "components": [
          { "type": "BoxCollider2D", "size": [100, 100] } ] },
      { "name": "Ghost", "tag": "Item", "position": [600, 200], "components": [
          { "type": "BoxCollider2D", "size": [100, 100] } ] },
      { "name": "Chest", "tag": "Interactive", "position": [800, 200], "components": [
          { "type": "BoxCollider2D", "size": [100, 100] },
          { "type": "Interactive", "requireItem": "DrawKey" } ] },
      { "name": "Crate", "tag": "Interactive", "position": [1000, 200], "components": [
          { "type": "BoxCollider2D", "size": [100, 100] } ] },
      { "name": "Plant", "position": [1200, 200], "components": [
          { "type": "BoxCollider2D", "size": [100, 100] },
          { "type": "Interactive", "requireItem": "DrawKey" } ] },
      { "name": "Under", "tag": "Interactive", "position": [960, 1000], "components": [
          { "type": "BoxCollider2D", "size": [300, 100] },
          { "type": "Interactive", "requireItem": "DrawKey" } ] },)" +
           WorldItem("Pin", ItemName::Needle, {1400, 200});
}

TEST(CursorDispatch, ATapActsByTheTagOfTheObjectUnderThePointer) {
    struct Case {
        const char* what;
        platform::Vector2 at;
        ItemName held;  // None: nothing in hand
        // Click sounds caused by the tapped position alone; those of the set-up are cleared first.
        std::size_t clicks;
        bool leaves;         // a transition to the flower room starts
        const char* logged;  // the diagnostic line the tap writes, or ""
        ItemName stillHeld;  // the held item afterwards
        // Compared as a whole, so the order of pick-up counts too.
        std::vector<ItemName> items;
    };
    const ItemName none = ItemName::None;
    const ItemName key = ItemName::DrawKey;
    // The right item also starts a transition, because a use reloads the room. The last case taps
    // x 1060: inside Under (810 to 1110) and the bar (680 to 1240), yet between the slot, which
    // ends at 1030, and the right button, which starts at 1108. So it is the bar's own picture
    // that must stop the tap.
    const std::vector<Case> cases = {
        {"exit", {200, 200}, none, 1, true, "", none, {}},
        {"exit while holding", {200, 200}, key, 1, true, "", key, {key}},
        {"exit without Teleport", {400, 200}, none, 1, false, "", none, {}},
        {"item without Item", {600, 200}, none, 0, false, "", none, {}},
        {"item while holding another",
         {1400, 200},
         key,
         0,
         false,
         "增加物品",
         key,
         {key, ItemName::Needle}},
        {"interactive, empty hand", {800, 200}, none, 1, false, "空点", none, {}},
        {"interactive, right item", {800, 200}, key, 1, true, "使用物品", none, {}},
        {"interactive, wrong item",
         {800, 200},
         ItemName::Needle,
         1,
         false,
         "",
         ItemName::Needle,
         {ItemName::Needle}},
        {"interactive without Interactive", {1000, 200}, key, 1, false, "", key, {key}},
        {"untagged", {1200, 200}, key, 0, false, "", key, {key}},
        {"background", {1600, 600}, key, 0, false, "", key, {key}},
        {"under the bar", {1060, 1000}, key, 0, false, "", key, {key}},
    };
    for (const Case& c : cases) {
        // A new game for each case, since a tap may change the list, the hand or the scene.
        Game g;
        g.Rooms(DispatchRoom(), "");
        g.StartInBedroom();
        // AddItem only puts the item in the bar; the tap on the slot is what takes it in hand.
        if (c.held != none) {
            g.Inventory().AddItem(c.held);
            g.TapAndSettle(invtest::SlotAt);
        }
        // Sounds and log lines are counted from here, otherwise the pick-up line written by
        // AddItem above would count as the tap's own.
        g.game->Audio().Clear();
        platform::LogCapture log;
        // Not settled afterwards, so that a transition the tap starts is still running when it is
        // asked for below.
        g.game->Tap(c.at);
        EXPECT_EQ(g.Sounds("sound_Click"), c.clicks) << c.what;
        EXPECT_EQ(g.Transitions().IsTransitionRunning(), c.leaves) << c.what;
        std::vector<std::string> written;
        // Only the three diagnostic lines are kept; whatever else the engine writes does not
        // matter here.
        for (const auto& line : log.Lines())
            if (line == "增加物品" || line == "使用物品" || line == "空点") written.push_back(line);
        EXPECT_EQ(written,
                  *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{})
            << c.what;
        // A released item stays named in CurrentItem, so the name counts only while HoldItem is
        // true.
        EXPECT_EQ(g.Cursor().HoldItem() ? g.Cursor().CurrentItem() : none, c.stillHeld) << c.what;
        EXPECT_EQ(g.Inventory().ItemList(), c.items) << c.what;
    }
}

TEST(CursorDispatch, AnExitClicksAlsoWhenItsTransitionIsRefused) {
    Game g;
    g.Rooms(DispatchRoom(), "");
    g.StartInBedroom();
    EventHandler::CallGameStateChangeEvent(GameState::Pause);  // a talk holds the player
    g.game->Audio().Clear();
    g.game->Tap({200, 200});
    EXPECT_EQ(g.Sounds("sound_Click"), 1u);
    EXPECT_FALSE(g.Transitions().IsTransitionRunning());
    // Gives a transition time to finish, so that one started in spite of the pause would show in
    // the scene name.
    g.Settle();
    EXPECT_EQ(g.ActiveName(), "Bedroom");
}

TEST(CursorDispatch, NoTapReachesTheWorldWhileTheFadeRuns) {
    Game g;
    g.Rooms(DispatchRoom(), "");
    g.StartInBedroom();
    g.game->Tap({200, 200});  // leave: the fade-out begins
    // Without a running fade the next tap would prove nothing.
    ASSERT_TRUE(g.Transitions().IsFade());
    g.game->Audio().Clear();
    platform::LogCapture log;
    // The chest with an empty hand: at any other time this tap gives one click and the empty-click
    // line.
    g.game->Tap({800, 200});
    EXPECT_EQ(g.Sounds("sound_Click"), 0u);
    EXPECT_FALSE(log.Contains("空点"));
}

TEST(CursorHand, TheHandFollowsThePointerOnlyWhileAnItemIsHeld) {
    Game g;
    g.Rooms(DispatchRoom(), "");
    g.StartInBedroom();
    g.Inventory().AddItem(ItemName::DrawKey);
    // Holding an item in the list is not yet having it in hand.
    EXPECT_FALSE(g.Hand().ActiveSelf());

    g.TapAndSettle(invtest::SlotAt);  // select
    ASSERT_TRUE(g.Hand().ActiveSelf());
    g.game->MoveTo({700, 400});
    g.game->Step();
    EXPECT_EQ(g.Hand().Position().XY(), (platform::Vector2{700, 400}));

    g.TapAndSettle(
        invtest::SlotAt);  // release: the key stays named, but the next tap is an empty click
    EXPECT_FALSE(g.Hand().ActiveSelf());
    g.game->MoveTo({300, 300});
    g.game->Step();
    // The released hand keeps its old place instead of moving along unseen.
    EXPECT_NE(g.Hand().Position().XY(), (platform::Vector2{300, 300}));
    {
        platform::LogCapture log;
        g.TapAndSettle({800, 200});
        EXPECT_TRUE(log.Contains("空点"));
        EXPECT_EQ(g.Inventory().ItemList(), std::vector<ItemName>{ItemName::DrawKey});
    }

    // Selected again, then used: the hand goes and the next tap is an empty click.
    g.TapAndSettle(invtest::SlotAt);
    ASSERT_TRUE(g.Hand().ActiveSelf());
    // The chest wants DrawKey, so this tap uses it up and reloads the room; unlike a release, it
    // also resets the current item to None.
    g.TapAndSettle({800, 200});
    EXPECT_FALSE(g.Hand().ActiveSelf());
    EXPECT_FALSE(g.Cursor().HoldItem());
    EXPECT_EQ(g.Cursor().CurrentItem(), ItemName::None);

    // A scene change leaves the hand as it is, and the bar still marks its item.
    g.Inventory().AddItem(ItemName::Needle);
    // The key is gone, so Needle is the only item and the one the slot shows.
    g.TapAndSettle(invtest::SlotAt);
    ASSERT_TRUE(g.Hand().ActiveSelf());
    g.Travel("Flower_main");
    EXPECT_TRUE(g.Hand().ActiveSelf());
    EXPECT_TRUE(g.Cursor().HoldItem());
    // The bar shows the last item after a load; with one item held, that is the item in hand.
    EXPECT_TRUE(g.Slot().IsSelected());
}

}  // namespace
