#include "game/inventory/ItemTooltip.h"

#include <string>

#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void ItemTooltip::Describe(platform::TypeBuilder<ItemTooltip>& t) {
    t.Field("itemNameText", &ItemTooltip::itemNameText);
    t.Method("Hide", &ItemTooltip::Hide);
}

void ItemTooltip::UdpateItemName(ItemName itemName) {
    if (itemNameText) itemNameText->SetText(std::string(ItemDisplayName(itemName)));
}

void ItemTooltip::ShowFor(ItemName itemName, double seconds) {
    // A second tap within the time starts the time again.
    CancelInvoke();
    hideAt.reset();
    Object().SetActive(true);
    UdpateItemName(itemName);
    hideAt = GetEngine().Time() + seconds;
    Invoke("Hide", seconds);
}

void ItemTooltip::ShowUntimed(ItemName itemName) {
    CancelInvoke();
    hideAt.reset();
    Object().SetActive(true);
    UdpateItemName(itemName);
}

void ItemTooltip::OnEnable() {
    // Hidden with the bar (a scene swap) its pending hide was dropped: the
    // name goes when its time is up, whatever happened meanwhile.
    if (!hideAt) return;
    const double left = *hideAt - GetEngine().Time();
    if (left > 0)
        Invoke("Hide", left);
    else
        Hide();
}

void ItemTooltip::Hide() {
    hideAt.reset();
    Object().SetActive(false);
}
