#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/world/Sprite.h"

class ItemTooltip;
struct ItemDetails;

// The one slot of the inventory bar: shows the announced item, and a tap
// selects it as the held item (or releases it). The mouse shows the item's
// name while it hovers; a finger, which cannot hover, shows it for a moment
// when it selects the item.
class SlotUI : public platform::Component, public platform::UiPointerHandler {
public:
    static void Describe(platform::TypeBuilder<SlotUI>& t);

    // How long a tap of a finger shows the item's name.
    static constexpr double TouchTooltipSeconds = 2.0;

    // Shows the slot with `itemDetails`' picture at its native size, not selected.
    void SetItem(const ItemDetails* itemDetails);
    // Hides the slot, not selected. The tooltip stays as it is.
    void SetEmpty();
    // Marks the shown item as the one in the hand (or not), without telling the hand.
    void SetSelected(bool selected) { isSelected = selected; }

    void OnPointerClick() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;

    bool IsSelected() const { return isSelected; }
    const ItemDetails* CurrentItem() const { return currentItem; }

    platform::Ref<platform::Image> itemImage;
    platform::Ref<ItemTooltip> tooltip;
    platform::SpriteRef withDrag;  // shown in the slot while the item is selected

protected:
    void Update() override;

private:
    // A record of the catalogue; it outlives the emptying of the slot.
    const ItemDetails* currentItem = nullptr;
    bool isSelected = false;
};
