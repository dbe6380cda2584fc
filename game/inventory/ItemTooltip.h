#pragma once

#include <optional>

#include "game/inventory/ItemName.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// The label above the inventory slot with the held item's Chinese name.
class ItemTooltip : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<ItemTooltip>& t);

    // Shows the display name of `itemName`; empty for None and unknown values.
    void UdpateItemName(ItemName itemName);
    // Touch has no hover: shows the name now and hides it `seconds` later,
    // also when the tooltip was hidden and shown again in between.
    void ShowFor(ItemName itemName, double seconds);
    // The mouse's hover: shows the name until Hide, dropping any timed hide.
    void ShowUntimed(ItemName itemName);
    void Hide();

    platform::Ref<platform::Text> itemNameText;

protected:
    void OnEnable() override;

private:
    std::optional<double> hideAt;  // engine time of a pending timed hide
};
