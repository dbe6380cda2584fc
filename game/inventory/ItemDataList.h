#pragma once

#include <vector>

#include "game/inventory/ItemDetails.h"
#include "platform/data/TypeRegistry.h"

// The item catalogue, a data asset (assets/data/ItemDataList.json): the
// authored records in their authored order.
class ItemDataList : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<ItemDataList>& t);

    // The first record for `itemName`, or nullptr. A plain walk: the list is short.
    // The pointer stays valid while the catalogue is loaded (the whole run).
    const ItemDetails* GetItemDetails(ItemName itemName) const;

    std::vector<ItemDetails> itemDetailsList;
};
