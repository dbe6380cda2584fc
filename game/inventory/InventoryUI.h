#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class SlotUI;
struct ItemDetails;

// The inventory bar: one slot and a left and a right button. It keeps no list:
// it shows what the inventory announces and asks for another position with
// ChangeItemEvent, which the inventory answers when the position exists.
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
    void SetButtons(bool left, bool right);
};
