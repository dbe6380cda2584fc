/*
 * Checks the item catalogue in two ways: lookup and naming rules on values built in memory, then
 * the game's own data/ItemDataList.json loaded through the engine's assets. The naming and data
 * tests share one numbering, items 1 to 27 with 0 outside them, so adding an item means changing
 * their bounds, their expected sizes and the data together.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/inventory/ItemDataList.h"
#include "tests/game/flow/SpineFixture.h"

namespace {

// Without a picture itemSprite stays null; with one, the sprite is built in memory and no image is
// loaded.
ItemDetails Record(ItemName name, const std::string& picture = "") {
    ItemDetails details;
    details.itemName = name;
    if (!picture.empty())
        details.itemSprite =
            std::make_shared<platform::Sprite>(platform::Sprite{picture, {}, false});
    return details;
}

TEST(ItemCatalogue, GetItemDetailsReturnsTheFirstMatchingRecordOrNone) {
    ItemDataList list;
    EXPECT_EQ(list.GetItemDetails(ItemName::DrawKey), nullptr);
    list.itemDetailsList = {Record(ItemName::ClockKey, "a"), Record(ItemName::DrawKey, "first"),
                            Record(ItemName::DrawKey, "second"), Record(ItemName::None, "none")};
    const ItemDetails* found = list.GetItemDetails(ItemName::DrawKey);
    ASSERT_NE(found, nullptr);
    // Compared by address, since two records carry DrawKey: index 1 must win over index 2. The
    // pointer leads into the list's own vector, so it lasts only while that vector is unchanged.
    EXPECT_EQ(found, &list.itemDetailsList[1]);
    EXPECT_EQ(list.GetItemDetails(ItemName::Needle), nullptr);
    // None gets no special treatment: it is found here because a record carries it.
    EXPECT_EQ(list.GetItemDetails(ItemName::None), &list.itemDetailsList[3]);
}

TEST(ItemCatalogue, EveryItemHasItsOwnDisplayNameAndNothingElseHasOne) {
    for (int value : {0, -1, 28, 1000})
        EXPECT_EQ(ItemDisplayName(static_cast<ItemName>(value)), "") << value;
    // The tooltip tells the player which item is selected: two items under one
    // name, or one without, leaves them guessing.
    std::set<std::string_view> names;
    for (int value = 1; value <= 27; ++value) {
        const auto item = static_cast<ItemName>(value);
        const std::string_view name = ItemDisplayName(item);
        EXPECT_FALSE(name.empty()) << platform::EnumName(item);
        // insert reports false in second when an earlier item already took the name.
        EXPECT_TRUE(names.insert(name).second) << platform::EnumName(item) << ": " << name;
    }
}

TEST(ItemCatalogue, NamesAndNumbersOfTheIdentifiersAreTheStoredOnes) {
    const auto& entries = platform::EnumTraits<ItemName>::Entries();
    ASSERT_EQ(entries.size(), 28u);
    // Each value must equal its position, so the numbering has no gaps.
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(static_cast<std::int32_t>(entries[i].second), int(i));
    // Scene data and save files refer to items by these exact spellings, so even an odd one must
    // stay.
    EXPECT_EQ(platform::EnumName(ItemName::Puzzle02Gery), "Puzzle02Gery");
    EXPECT_EQ(platform::EnumName(ItemName::shaoping), "shaoping");
    EXPECT_EQ(platform::EnumFromName<ItemName>("ears"), ItemName::ears);
    EXPECT_EQ(platform::EnumFromName<ItemName>("Ears"), std::nullopt);
}

// The authored catalogue: one record per item, in order, each with its own picture.
TEST(ItemCatalogue, TheGamesCatalogueHasEveryItemWithAnIcon) {
    testsupport::Game game("catalogue", testsupport::Game::Assets::Real);
    game.Open({.saving = false});
    platform::LogCapture log;
    std::string error;
    auto catalogue =
        game.Engine().GetAssets().LoadData<ItemDataList>("data/ItemDataList.json", error);
    ASSERT_TRUE(catalogue) << error;
    // Stops here on a wrong size, because the loop indexes up to 26.
    ASSERT_EQ(catalogue->itemDetailsList.size(), 27u);
    std::set<const platform::Sprite*> pictures;
    for (int value = 1; value <= 27; ++value) {
        const auto item = static_cast<ItemName>(value);
        const ItemDetails& record = catalogue->itemDetailsList[value - 1];
        EXPECT_EQ(record.itemName, item);
        // Getting this very record back proves that no earlier one names the same item.
        EXPECT_EQ(catalogue->GetItemDetails(item), &record);
        ASSERT_TRUE(record.itemSprite);
        EXPECT_FALSE(record.itemSprite->missing) << record.itemSprite->path;
        EXPECT_EQ(record.itemSprite->nativeSize.x, 128) << record.itemSprite->path;
        EXPECT_EQ(record.itemSprite->nativeSize.y, 128) << record.itemSprite->path;
        pictures.insert(record.itemSprite.get());
    }
    // The set holds sprite addresses, so two records sharing one sprite object would leave 26.
    EXPECT_EQ(pictures.size(), 27u);
    EXPECT_EQ(catalogue->GetItemDetails(ItemName::None), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
