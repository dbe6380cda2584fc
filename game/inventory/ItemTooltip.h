#pragma once

#include "game/inventory/ItemName.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// The label above the inventory slot with the held item's Chinese name.
class ItemTooltip : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<ItemTooltip>& t);

    // Shows the display name of `itemName`; empty for None and unknown values.
    void UdpateItemName(ItemName itemName);
    // Touch has no hover: shows the name now and hides it after `seconds`.
    void ShowFor(ItemName itemName, double seconds);
    void Hide();

    platform::Ref<platform::Text> itemNameText;
};
