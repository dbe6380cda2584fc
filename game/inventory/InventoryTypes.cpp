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
    types.Register<ItemDetails>("ItemDetails");
    types.Register<ItemDataList>("ItemDataList");
    types.Register<Item>("Item");
    types.Register<InventoryManager>("InventoryManager");
    types.Register<ItemTooltip>("ItemTooltip");
    types.Register<SlotUI>("SlotUI");
    types.Register<InventoryUI>("InventoryUI");
    types.Register<CursorManager>("CursorManager");
}
