/*
 * Shows one inventory slot and turns pointer events into selection and tooltip calls. SetItem and
 * SetEmpty decide what is shown, a click flips isSelected and announces it, and Update picks the
 * picture from that flag, so changing the flag needs no redraw of its own.
 */
#include "game/inventory/SlotUI.h"

#include "game/core/EventHandler.h"
#include "game/inventory/ItemDetails.h"
#include "game/inventory/ItemTooltip.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void SlotUI::Describe(platform::TypeBuilder<SlotUI>& t) {
    t.Field("itemImage", &SlotUI::itemImage);
    t.Field("tooltip", &SlotUI::tooltip);
    t.Field("withDrag", &SlotUI::withDrag);
    t.Field("isSelected", &SlotUI::isSelected);
}

void SlotUI::SetItem(const ItemDetails* itemDetails) {
    currentItem = itemDetails;
    Object().SetActive(true);
    if (itemImage && itemDetails) {
        itemImage->sprite = itemDetails->itemSprite;
        itemImage->SetNativeSize();
    }
    // InventoryUI marks a held item again after this call; SetSelected before SetItem would be
    // lost.
    isSelected = false;
}

void SlotUI::SetEmpty() {
    Object().SetActive(false);
    isSelected = false;
}

void SlotUI::Update() {
    if (!currentItem || !itemImage) return;
    itemImage->sprite = isSelected ? withDrag : currentItem->itemSprite;
}

void SlotUI::OnPointerClick() {
    // Flipped before the event so listeners receive the new state: true on a selecting tap, false
    // on the next.
    isSelected = !isSelected;
    EventHandler::CallItemSelectedEvent(currentItem, isSelected);
    if (isSelected && currentItem && tooltip && GetEngine().GetInput().PointerIsTouch())
        tooltip->ShowFor(currentItem->itemName, TouchTooltipSeconds);
}

void SlotUI::OnPointerEnter() {
    if (!Object().ActiveInHierarchy() || !tooltip) return;
    // The mouse takes over from a finger's timed name.
    tooltip->ShowUntimed(currentItem ? currentItem->itemName : ItemName::None);
}

void SlotUI::OnPointerExit() {
    if (tooltip) tooltip->Hide();
}
