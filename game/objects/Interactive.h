#pragma once

#include <string>

#include "game/inventory/ItemName.h"
#include "platform/core/Component.h"

// Base of every world object that a tap reaches through CursorManager: it knows
// the item that completes it and whether it is done. ObjectManager carries
// `isDone` from one load of the scene to the next, keyed by the object's name.
class Interactive : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Interactive>& t);

    // The player tapped the object holding `itemName`. The right item on an
    // object that is not done makes it done, runs its reaction, and reports the
    // item used (the hand drops it, the inventory removes it and reloads the scene).
    virtual void CheckItem(ItemName itemName);
    // The player tapped the object with an empty hand.
    virtual void EmptyClicked();

    ItemName requireItem = ItemName::None;
    bool isDone = false;
    // Heard once when the right item is used on it ("" none); a load that
    // finds the object done is silent.
    std::string useSound;

protected:
    // The reaction to the right item; `isDone` is already true when it runs.
    virtual void OnClickedAction() {}
};
