#pragma once

#include "game/inventory/ItemName.h"
#include "platform/world/Sprite.h"

namespace platform {
template <class T>
class TypeBuilder;
}

// One record of the item catalogue: an identifier and its inventory picture.
// Records belong to the catalogue; everyone else holds `const ItemDetails*`.
struct ItemDetails {
    static void Describe(platform::TypeBuilder<ItemDetails>& t);

    ItemName itemName = ItemName::None;
    platform::SpriteRef itemSprite;
};
