#pragma once

#include <memory>
#include <vector>

#include "game/inventory/ItemDataList.h"
#include "game/objects/Interactive.h"
#include "platform/media/Animator.h"
#include "platform/world/BoxCollider2D.h"

// Four pieces of a picture: with all four in place, a tap starts the "roa"
// animation and swaps the full bottle for the empty one. `isDone` keeps the
// outcome; a scene entered afterwards shows neither bottle and takes no taps.
class S2_LipContrl : public Interactive {
public:
    static void Describe(platform::TypeBuilder<S2_LipContrl>& t);

    void EmptyClicked() override;
    void checklip();
    void OnAfterSceneLoadedEvent();

    platform::Ref<platform::SceneObject> l1;
    platform::Ref<platform::SceneObject> l2;
    platform::Ref<platform::SceneObject> l3;
    platform::Ref<platform::SceneObject> l4;
    platform::Ref<platform::SceneObject> bottle01;
    platform::Ref<platform::SceneObject> bottle02;
    platform::Ref<platform::Animator> roa;
    // Taken from this object when created; not authored.
    platform::Ref<platform::BoxCollider2D> col;
    std::shared_ptr<const ItemDataList> itemData;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Read by no decision of the class; kept for the scene data that sets it.
    int GetItemIndex(ItemName itemName) const;
    void OnItemUsedEvent(ItemName itemName);

    std::vector<ItemName> itemList;
};
