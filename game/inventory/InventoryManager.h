#pragma once

#include <memory>
#include <vector>

#include "game/core/Singleton.h"
#include "game/inventory/ItemName.h"
#include "game/save/ISaveable.h"

class ItemDataList;
class SlotUI;
struct ItemDetails;

// The ordered list of held items (position 0 is the oldest). It draws nothing:
// every change is announced as UpdateUIEvent(record or none, position), which
// the bar shows and ObjectManager reads as "taken from the world".
class InventoryManager : public Singleton<InventoryManager>, public ISaveable {
public:
    static void Describe(platform::TypeBuilder<InventoryManager>& t);

    // Pick-up: appends the item unless it is held already (then nothing at all happens).
    void AddItem(ItemName itemName);

    GameSaveData GenerateSaveData() override;
    void RestoreGameData(GameSaveData saveData) override;

    const std::vector<ItemName>& ItemList() const { return *itemList; }

    std::shared_ptr<const ItemDataList> itemData;
    platform::Ref<SlotUI> slotUI;  // wired in the scene; no code reads it

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnItemUsedEvent(ItemName itemName);
    void OnChangeItemEvent(int index);
    void OnAfterSceneLoadedEvent();
    void OnStartNewGameEvent(int obj);
    // Position of the first equal entry, or -1.
    int GetItemIndex(ItemName itemName) const;
    int Count() const { return static_cast<int>(itemList->size()); }
    const ItemDetails* Details(ItemName itemName) const;

    // Shared with the last save's record; scene data may author starting contents.
    std::shared_ptr<std::vector<ItemName>> itemList = std::make_shared<std::vector<ItemName>>();
};
