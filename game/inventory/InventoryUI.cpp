#include "game/inventory/InventoryUI.h"

#include "game/core/EventHandler.h"
#include "game/inventory/ItemDetails.h"
#include "game/inventory/SlotUI.h"
#include "platform/data/TypeBuilder.h"

void InventoryUI::Describe(platform::TypeBuilder<InventoryUI>& t) {
    t.Field("leftButton", &InventoryUI::leftButton);
    t.Field("rightButton", &InventoryUI::rightButton);
    t.Field("slotUI", &InventoryUI::slotUI);
    t.Field("currentIndex", &InventoryUI::currentIndex);
    t.Method("SwitchItem", &InventoryUI::SwitchItem);
}

void InventoryUI::OnEnable() {
    EventHandler::UpdateUIEvent.Subscribe(this, &InventoryUI::OnUpdateUIEvent);
    EventHandler::ItemSelectedEvent.Subscribe(this, &InventoryUI::OnItemSelectedEvent);
    EventHandler::ItemUsedEvent.Subscribe(this, &InventoryUI::OnItemUsedEvent);
}

void InventoryUI::OnDisable() {
    EventHandler::UpdateUIEvent.Unsubscribe(this, &InventoryUI::OnUpdateUIEvent);
    EventHandler::ItemSelectedEvent.Unsubscribe(this, &InventoryUI::OnItemSelectedEvent);
    EventHandler::ItemUsedEvent.Unsubscribe(this, &InventoryUI::OnItemUsedEvent);
}

void InventoryUI::OnItemSelectedEvent(const ItemDetails* itemDetails, bool isSelected) {
    // The same rule as the hand's: a release empties it, a selection fills it.
    if (!isSelected)
        heldItem.reset();
    else
        heldItem = itemDetails ? itemDetails->itemName : ItemName::None;
}

void InventoryUI::OnItemUsedEvent(ItemName) {
    heldItem.reset();
}

void InventoryUI::SetButtons(bool left, bool right) {
    if (leftButton) leftButton->interactable = left;
    if (rightButton) rightButton->interactable = right;
}

void InventoryUI::OnUpdateUIEvent(const ItemDetails* itemDetails, int index) {
    if (!itemDetails) {
        if (slotUI) slotUI->SetEmpty();
        currentIndex = -1;
        SetButtons(false, false);
        return;
    }
    currentIndex = index;
    if (slotUI) {
        slotUI->SetItem(itemDetails);
        // A tap on the marked slot then releases the item, as the player expects.
        if (heldItem == itemDetails->itemName) slotUI->SetSelected(true);
    }
    if (index >= 1) {
        SetButtons(true, true);
    } else if (index == 0 && leftButton) {
        // The right button keeps its state: it goes off only when pressed at the end.
        leftButton->interactable = false;
    }
}

void InventoryUI::SwitchItem(int amount) {
    const int target = currentIndex + amount;
    // A guess: a valid target is answered by UpdateUIEvent, which sets the buttons again.
    if (target < currentIndex)
        SetButtons(false, true);
    else if (target > currentIndex)
        SetButtons(true, false);
    else
        SetButtons(true, true);
    EventHandler::CallChangeItemEvent(target);
}
