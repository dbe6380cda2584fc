#include "game/inventory/InventoryManager.h"

#include <algorithm>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/core/EventHandler.h"
#include "game/core/Globals.h"
#include "game/flow/TransitionManager.h"
#include "game/inventory/ItemDataList.h"
#include "game/inventory/SlotUI.h"
#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void InventoryManager::Describe(platform::TypeBuilder<InventoryManager>& t) {
    t.Field("itemData", &InventoryManager::itemData);
    t.Field("slotUI", &InventoryManager::slotUI);
    t.Field("itemList", &InventoryManager::itemList);
    t.Check([](const InventoryManager& m, platform::LoadContext& ctx) {
        if (!m.itemData) ctx.Warn("no itemData: the bar will show no pictures");
    });
}

void InventoryManager::Awake() {
    Singleton::Awake();
    // An authored null means an empty starting list.
    if (!itemList) itemList = std::make_shared<std::vector<ItemName>>();
}

void InventoryManager::OnEnable() {
    EventHandler::ItemUsedEvent.Subscribe(this, &InventoryManager::OnItemUsedEvent);
    EventHandler::ChangeItemEvent.Subscribe(this, &InventoryManager::OnChangeItemEvent);
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &InventoryManager::OnAfterSceneLoadedEvent);
    EventHandler::StartNewGameEvent.Subscribe(this, &InventoryManager::OnStartNewGameEvent);
}

void InventoryManager::OnDisable() {
    EventHandler::ItemUsedEvent.Unsubscribe(this, &InventoryManager::OnItemUsedEvent);
    EventHandler::ChangeItemEvent.Unsubscribe(this, &InventoryManager::OnChangeItemEvent);
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this,
                                                    &InventoryManager::OnAfterSceneLoadedEvent);
    EventHandler::StartNewGameEvent.Unsubscribe(this, &InventoryManager::OnStartNewGameEvent);
}

void InventoryManager::Start() {
    // A duplicate waiting for its destruction must not take the record's key.
    if (IsRegisteredInstance()) SaveableRegister();
}

const ItemDetails* InventoryManager::Details(ItemName itemName) const {
    return itemData ? itemData->GetItemDetails(itemName) : nullptr;
}

int InventoryManager::GetItemIndex(ItemName itemName) const {
    auto it = std::find(itemList->begin(), itemList->end(), itemName);
    return it == itemList->end() ? -1 : static_cast<int>(it - itemList->begin());
}

void InventoryManager::AddItem(ItemName itemName) {
    if (GetItemIndex(itemName) != -1) return;
    itemList->push_back(itemName);
    SoundManager::PlaySound(Globals::sound_pickup);
    platform::Log::Write("增加物品");
    EventHandler::CallUpdateUIEvent(Details(itemName), Count() - 1);
}

void InventoryManager::OnItemUsedEvent(ItemName itemName) {
    const int index = GetItemIndex(itemName);
    if (index == -1) return;
    itemList->erase(itemList->begin() + index);
    // The used item's record, one past the last remaining position.
    EventHandler::CallUpdateUIEvent(Details(itemName), Count());
    // The objects' new state is recorded before this save: a save holding the
    // item as gone must hold the object it opened as done.
    EventHandler::CallUseItemEvent(itemName);
    if (SaveLoadManager* saves = SaveLoadManager::Instance()) saves->Save();
    // Reloading the scene is how the use shows: the transition records the
    // objects before the unload and puts their state back after the load.
    platform::Scene* activeScene = GetEngine().ActiveScene();
    if (TransitionManager* transitions = TransitionManager::Instance(); transitions && activeScene)
        transitions->Transition(activeScene->Name(), activeScene->Name());
    SoundManager::PlaySound(Globals::sound_use_item);
    platform::Log::Write("使用物品");
    if (itemList->empty()) EventHandler::CallUpdateUIEvent(nullptr, -1);
}

void InventoryManager::OnChangeItemEvent(int index) {
    if (index < 0 || index >= Count()) return;
    EventHandler::CallUpdateUIEvent(Details((*itemList)[index]), index);
}

void InventoryManager::OnAfterSceneLoadedEvent() {
    if (itemList->empty()) {
        EventHandler::CallUpdateUIEvent(nullptr, -1);
        return;
    }
    // By position, re-reading the list each time: a handler could change it.
    for (int i = 0; i < Count(); ++i) EventHandler::CallUpdateUIEvent(Details((*itemList)[i]), i);
}

void InventoryManager::OnStartNewGameEvent(int) {
    itemList->clear();
}

GameSaveData InventoryManager::GenerateSaveData() {
    GameSaveData data;
    data.itemList = itemList;
    return data;
}

void InventoryManager::RestoreGameData(GameSaveData saveData) {
    // The loaded list becomes ours; a record without one means nothing held.
    itemList = saveData.itemList ? std::move(saveData.itemList)
                                 : std::make_shared<std::vector<ItemName>>();
}
