#pragma once

#include <optional>

#include "game/inventory/ItemName.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class SlotUI;
struct ItemDetails;

// The inventory bar: one slot and a left and a right button. It keeps no list:
// it shows what the inventory announces and asks for another position with
// ChangeItemEvent, which the inventory answers when the position exists.
// The slot shows the held item marked as selected whenever it is the one
// shown, after browsing and scene loads too, so the bar never hides what the
// hand holds.
class InventoryUI : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<InventoryUI>& t);

    // The buttons: asks for the item `amount` positions away from the shown one.
    void SwitchItem(int amount);

    platform::Ref<platform::Button> leftButton;
    platform::Ref<platform::Button> rightButton;
    platform::Ref<SlotUI> slotUI;
    int currentIndex = -1;  // position of the shown item; -1: nothing shown

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateUIEvent(const ItemDetails* itemDetails, int index);
    void OnItemSelectedEvent(const ItemDetails* itemDetails, bool isSelected);
    void OnItemUsedEvent(ItemName itemName);
    void SetButtons(bool left, bool right);

    // The item in the hand, followed from the bus so the slot marks it when shown.
    std::optional<ItemName> heldItem;
};
