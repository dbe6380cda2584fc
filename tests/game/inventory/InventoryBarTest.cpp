// The inventory bar: what it shows for each announcement, its buttons while
// browsing, the slot's selection, and the item's name for the mouse and for touch.
#include <gtest/gtest.h>

#include "game/inventory/ItemTooltip.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/game/inventory/InventoryFixture.h"

namespace {

using invtest::Game;
using Items = std::vector<ItemName>;

platform::Image& ItemImage(Game& g) {
    return *g.Persistent("InventoryCanvas/Bar/Slot/ItemImage").GetComponent<platform::Image>();
}

TEST(InventoryBar, ShowsEachAnnouncementFromThePickUpsToTheUseOfTheLastItem) {
    Game g;
    g.StartInBedroom();
    // The empty refresh of the first load.
    EXPECT_FALSE(g.Slot().Object().ActiveSelf());
    EXPECT_EQ(g.Bar().currentIndex, -1);
    EXPECT_FALSE(g.LeftOn());
    EXPECT_FALSE(g.RightOn());

    g.Inventory().AddItem(ItemName::ClockKey);
    EXPECT_TRUE(g.Slot().Object().ActiveSelf());
    EXPECT_EQ(ItemImage(g).sprite->path, "images/items/ClockKey.svg");
    EXPECT_EQ(ItemImage(g).GetComponent<platform::UiRect>()->size, (platform::Vector2{100, 80}));
    EXPECT_EQ(g.Bar().currentIndex, 0);
    EXPECT_FALSE(g.LeftOn());
    EXPECT_FALSE(g.RightOn());  // kept from the empty refresh

    g.Inventory().AddItem(ItemName::DrawKey);
    EXPECT_EQ(g.Bar().currentIndex, 1);
    EXPECT_TRUE(g.LeftOn());
    EXPECT_TRUE(g.RightOn());

    // A use shows the used item one past the last held position.
    EventHandler::CallItemUsedEvent(ItemName::ClockKey);
    EXPECT_EQ(g.Bar().currentIndex, 1);
    EXPECT_EQ(g.Slot().CurrentItem(), g.Record(ItemName::ClockKey));
    g.Settle();
    EXPECT_EQ(g.Slot().CurrentItem(), g.Record(ItemName::DrawKey));
    EXPECT_EQ(g.Bar().currentIndex, 0);

    EventHandler::CallItemUsedEvent(ItemName::DrawKey);
    EXPECT_FALSE(g.Slot().Object().ActiveSelf());
    EXPECT_EQ(g.Bar().currentIndex, -1);
    EXPECT_FALSE(g.LeftOn());
    EXPECT_FALSE(g.RightOn());
}

TEST(InventoryBar, TheButtonsWhileBrowsing) {
    struct Case {
        const char* press;
        int held;
        int shown;
        int shownAfter;
        bool left;
        bool right;
    };
    const std::vector<Case> cases = {
        {"right", 3, 1, 2, true, true},
        {"right", 3, 2, 2, true, false},  // at the end: the item stays, the right button goes off
        {"right", 1, 0, 0, true, false},
        {"left", 3, 2, 1, true, true},
        {"left", 3, 1, 0, false, true},
        {"left", 3, 0, 0, false, true},  // at the start, the left button still on
    };
    const Items all{ItemName::DrawKey, ItemName::ClockKey, ItemName::Needle};
    for (const Case& c : cases) {
        Game g;
        g.StartInBedroom();
        GameSaveData record;
        record.itemList = std::make_shared<Items>(all.begin(), all.begin() + c.held);
        g.Inventory().RestoreGameData(record);
        g.Travel("Flower_main");
        EventHandler::CallChangeItemEvent(c.shown);
        // Both buttons on before the press, so the press goes through either way.
        g.Persistent("InventoryCanvas/Bar/LeftButton")
            .GetComponent<platform::Button>()
            ->interactable = true;
        g.Persistent("InventoryCanvas/Bar/RightButton")
            .GetComponent<platform::Button>()
            ->interactable = true;

        g.TapAndSettle(std::string(c.press) == "left" ? invtest::LeftAt : invtest::RightAt);
        const std::string what = std::string(c.press) + " with " + std::to_string(c.held) +
                                 " held, " + std::to_string(c.shown) + " shown";
        EXPECT_EQ(g.Bar().currentIndex, c.shownAfter) << what;
        EXPECT_EQ(g.Slot().CurrentItem(), g.Record(all[c.shownAfter])) << what;
        EXPECT_EQ(g.LeftOn(), c.left) << what;
        EXPECT_EQ(g.RightOn(), c.right) << what;
    }
}

TEST(InventoryBar, TappingTheSlotSelectsAndReleasesTheItemAndShowsTheDragPictureMeanwhile) {
    Game g;
    g.StartInBedroom();
    g.Inventory().AddItem(ItemName::ClockKey);
    invtest::BusLog bus;
    g.TapAndSettle(invtest::SlotAt);
    g.game->Step();
    EXPECT_EQ(ItemImage(g).sprite->path, "images/drag.svg");
    g.TapAndSettle(invtest::SlotAt);
    g.game->Step();
    EXPECT_EQ(ItemImage(g).sprite->path, "images/items/ClockKey.svg");
    EXPECT_EQ(bus.Starting("selected"),
              (std::vector<std::string>{"selected ClockKey true", "selected ClockKey false"}));
}

TEST(InventoryBar, TheMouseShowsTheNameWhileItHoversTheSlot) {
    Game g;
    g.StartInBedroom();
    g.Inventory().AddItem(ItemName::ClockKey);
    auto& name =
        *g.Persistent("InventoryCanvas/Bar/Tooltip/NameText").GetComponent<platform::Text>();
    g.game->MoveTo(invtest::SlotAt);
    g.game->Step();
    EXPECT_TRUE(g.Tooltip().ActiveSelf());
    EXPECT_EQ(name.GetText(), "时钟柜钥匙");
    // A click selects the item; the name stays as long as the mouse hovers.
    g.game->Tap(invtest::SlotAt);
    g.game->RunFor(3);
    EXPECT_TRUE(g.Tooltip().ActiveSelf());
    g.game->MoveTo(invtest::Nowhere);
    g.game->Step();
    EXPECT_FALSE(g.Tooltip().ActiveSelf());
}

TEST(InventoryBar, AFingerThatSelectsTheItemShowsItsNameForAboutTwoSeconds) {
    Game g;
    g.StartInBedroom();
    g.Inventory().AddItem(ItemName::DrawKey);
    auto& name =
        *g.Persistent("InventoryCanvas/Bar/Tooltip/NameText").GetComponent<platform::Text>();
    g.game->PointerDown(invtest::SlotAt, true);
    g.game->Step();
    EXPECT_FALSE(g.Tooltip().ActiveSelf());  // no hover for a finger
    g.game->PointerUp(invtest::SlotAt, true);
    g.game->Step();
    ASSERT_TRUE(g.Slot().IsSelected());
    EXPECT_TRUE(g.Tooltip().ActiveSelf());
    EXPECT_EQ(name.GetText(), "抽屉钥匙");
    g.game->RunFor(1.8);
    EXPECT_TRUE(g.Tooltip().ActiveSelf());
    g.game->RunFor(0.4);
    EXPECT_FALSE(g.Tooltip().ActiveSelf());

    // Releasing the item with a finger shows nothing.
    g.game->Tap(invtest::SlotAt, true);
    EXPECT_FALSE(g.Slot().IsSelected());
    EXPECT_FALSE(g.Tooltip().ActiveSelf());
}

}  // namespace
