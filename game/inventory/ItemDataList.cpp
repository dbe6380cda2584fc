/*
 * Describes the item catalogue's fields to the type builder and finds records by walking the
 * authored list.
 */
#include "game/inventory/ItemDataList.h"

#include "platform/data/TypeBuilder.h"

void ItemDetails::Describe(platform::TypeBuilder<ItemDetails>& t) {
    t.Field("itemName", &ItemDetails::itemName);
    t.Field("itemSprite", &ItemDetails::itemSprite);
}

void ItemDataList::Describe(platform::TypeBuilder<ItemDataList>& t) {
    t.Field("itemDetailsList", &ItemDataList::itemDetailsList);
}

// The result points into itemDetailsList itself, so adding or removing records could leave held
// pointers dangling.
const ItemDetails* ItemDataList::GetItemDetails(ItemName itemName) const {
    for (const ItemDetails& details : itemDetailsList)
        if (details.itemName == itemName) return &details;
    return nullptr;
}
