#include "game/inventory/Item.h"

#include "game/inventory/InventoryManager.h"
#include "platform/data/TypeBuilder.h"

void Item::Describe(platform::TypeBuilder<Item>& t) {
    t.Field("itemName", &Item::itemName);
    t.Method("ItemClicked", &Item::ItemClicked);
}

void Item::ItemClicked() {
    if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddItem(itemName);
    // Hidden, not destroyed: a duplicate pick-up disappears from the world too.
    Object().SetActive(false);
}
