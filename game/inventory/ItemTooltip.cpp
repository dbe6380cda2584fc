#include "game/inventory/ItemTooltip.h"

#include <string>

#include "platform/data/TypeBuilder.h"

void ItemTooltip::Describe(platform::TypeBuilder<ItemTooltip>& t) {
    t.Field("itemNameText", &ItemTooltip::itemNameText);
    t.Method("Hide", &ItemTooltip::Hide);
}

void ItemTooltip::UdpateItemName(ItemName itemName) {
    if (itemNameText) itemNameText->SetText(std::string(ItemDisplayName(itemName)));
}

void ItemTooltip::ShowFor(ItemName itemName, double seconds) {
    Object().SetActive(true);
    UdpateItemName(itemName);
    // A second tap within the time starts the time again.
    CancelInvoke();
    Invoke("Hide", seconds);
}

void ItemTooltip::Hide() {
    Object().SetActive(false);
}
