#pragma once

#include "game/inventory/ItemName.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/world/BoxCollider2D.h"

struct ItemDetails;

// Turns a tap on the world into one action chosen by the tag of the object
// under the pointer: a scene exit ("Teleport"), a pick-up ("Item") or an
// interaction ("Interactive"), with or without the held item. Keeps the held
// item that the slot selects and moves the hand picture with the pointer
// while one is held. Taps over the UI (the bar, the fade panel) never reach the world.
class CursorManager : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<CursorManager>& t);

    bool HoldItem() const { return holdItem; }
    ItemName CurrentItem() const { return currentItem; }

    platform::Ref<platform::UiRect> hand;  // the hand picture; authored hidden
    // Beside the hand: the held item's own picture, so the player sees what a tap will use.
    platform::Ref<platform::Image> heldItemImage;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnItemSelectedEvent(const ItemDetails* itemDetails, bool isSelected);
    void OnItemUsedEvent(ItemName obj);

    // The pointer in world coordinates.
    platform::Vector2 MouseWorldPos() const;
    platform::BoxCollider2D* ObjectAtMousePosition() const;
    bool InteractWithUI() const;
    void ClickAction(platform::SceneObject& clickObject);
    // The hand shows while an item is held, in story scenes only (not over the menu).
    void ShowHand();

    ItemName currentItem = ItemName::None;  // meaningful only while holdItem
    bool canClick = false;                  // a collider is under the pointer this frame
    bool holdItem = false;
};
