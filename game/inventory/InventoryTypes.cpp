/*
 * Hands the inventory's record, catalogue and components to the type registry through one
 * function, so a caller needs none of their headers.
 */
#include "game/inventory/InventoryTypes.h"

#include "game/inventory/CursorManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUI.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemDataList.h"
#include "game/inventory/ItemDetails.h"
#include "game/inventory/ItemTooltip.h"
#include "game/inventory/SlotUI.h"
#include "platform/data/TypeBuilder.h"

void RegisterInventoryTypes(platform::TypeRegistry& types) {
    // ItemDetails goes in ahead of ItemDataList, whose one field is a list of such records.
    REGISTER_TYPE(types, ItemDetails);
    REGISTER_TYPE(types, ItemDataList);
    REGISTER_TYPE(types, Item);
    REGISTER_TYPE(types, InventoryManager);
    REGISTER_TYPE(types, ItemTooltip);
    REGISTER_TYPE(types, SlotUI);
    REGISTER_TYPE(types, InventoryUI);
    REGISTER_TYPE(types, CursorManager);
}
