#pragma once

#include "game/inventory/ItemName.h"
#include "platform/core/Component.h"

// A world object that can be picked up. Its object carries the tag "Item" and
// a 2D collider so that CursorManager reaches it.
class Item : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Item>& t);

    // Adds the item to the inventory (unless it is held already) and hides its
    // object for the rest of the scene's life; ObjectManager keeps it hidden later.
    void ItemClicked();

    ItemName itemName = ItemName::None;
};
