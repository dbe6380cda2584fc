/*
 * Remembers which items are gone from the world and which interactive objects are done, so that a
 * reloaded scene looks as the player left it. Two maps hold this, items keyed by ItemName and
 * objects by object name. Scene unloads and item uses write to them, a finished load applies them
 * to the new scene's objects, and saving and restoring pass them on as shared pointers.
 */
#include "game/objects/ObjectManager.h"

#include "game/core/EventHandler.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemDetails.h"
#include "game/objects/Interactive.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

void ObjectManager::OnEnable() {
    EventHandler::BeforeSceneUnloadEvent.Subscribe(this, &ObjectManager::OnBeforeSceneUnloadEvent);
    EventHandler::AfterSceneLoadedEvent.Subscribe(this, &ObjectManager::OnAfterSceneLoadedEvent);
    EventHandler::UpdateUIEvent.Subscribe(this, &ObjectManager::OnUpdateUIEvent);
    EventHandler::StartNewGameEvent.Subscribe(this, &ObjectManager::OnStartNewGameEvent);
    EventHandler::UseItemEvent.Subscribe(this, &ObjectManager::OnUseItemEvent);
}

void ObjectManager::OnDisable() {
    EventHandler::BeforeSceneUnloadEvent.Unsubscribe(this,
                                                     &ObjectManager::OnBeforeSceneUnloadEvent);
    EventHandler::AfterSceneLoadedEvent.Unsubscribe(this, &ObjectManager::OnAfterSceneLoadedEvent);
    EventHandler::UpdateUIEvent.Unsubscribe(this, &ObjectManager::OnUpdateUIEvent);
    EventHandler::StartNewGameEvent.Unsubscribe(this, &ObjectManager::OnStartNewGameEvent);
    EventHandler::UseItemEvent.Unsubscribe(this, &ObjectManager::OnUseItemEvent);
}

void ObjectManager::Start() {
    SaveableRegister();
}

void ObjectManager::OnBeforeSceneUnloadEvent() {
    // A taken item is inactive, so it is not visited and its false entry stays.
    for (Item* item : GetEngine().FindAll<Item>())
        itemAvailableDict->try_emplace(item->itemName, true);
    RecordInteractives();
}

void ObjectManager::OnAfterSceneLoadedEvent() {
    for (Item* item : GetEngine().FindAll<Item>()) {
        // An unknown item is entered as available and its object left alone; a known one follows
        // its entry, so false hides it.
        auto [entry, added] = itemAvailableDict->try_emplace(item->itemName, true);
        if (!added) item->Object().SetActive(entry->second);
    }
    HideTakenItemsOutOfSight();
    // Collected after the items: a hidden item hides the objects below it too.
    for (Interactive* object : GetEngine().FindAll<Interactive>()) {
        // The first meeting stores the authored isDone; on later loads the stored value replaces
        // the authored one.
        auto [entry, added] =
            interactiveStateDict->try_emplace(object->Object().Name(), object->isDone);
        if (!added) object->isDone = entry->second;
    }
}

namespace {
void HideTakenItemsBelow(platform::SceneObject& object, const std::map<ItemName, bool>& available) {
    // Active objects are skipped because the loop over FindAll has already applied their entries.
    if (!object.ActiveInHierarchy())
        for (Item* item : object.GetComponents<Item>()) {
            auto entry = available.find(item->itemName);
            if (entry != available.end() && !entry->second) object.SetActive(false);
        }
    // Children are walked below inactive objects too, since that is where unvisited items sit.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        HideTakenItemsBelow(*object.Child(i), available);
}
}  // namespace

void ObjectManager::HideTakenItemsOutOfSight() {
    // A taken item that a script or a parent keeps hidden during the load is
    // not visited above; hidden on its own object, it stays away when a
    // script shows what holds it. Items never taken are left as authored.
    for (int i = 0; i < GetEngine().SceneCount(); ++i)
        if (platform::Scene* scene = GetEngine().SceneAt(i))
            for (const auto& root : scene->Roots()) HideTakenItemsBelow(*root, *itemAvailableDict);
}

void ObjectManager::OnUpdateUIEvent(const ItemDetails* itemDetails, int) {
    // Browsing the bar announces held items again, which only rewrites the same false. Assignment
    // is needed here: try_emplace would keep an earlier true.
    if (itemDetails) (*itemAvailableDict)[itemDetails->itemName] = false;
}

void ObjectManager::OnStartNewGameEvent(int) {
    // Emptied in place, so a save record that still shares these maps becomes empty with them.
    itemAvailableDict->clear();
    interactiveStateDict->clear();
}

// A name never recorded counts as not ended, and asking adds no entry.
bool ObjectManager::TalkEnded(const std::string& name) const {
    auto entry = interactiveStateDict->find(name);
    return entry != interactiveStateDict->end() && entry->second;
}

// Recorded at the use itself, so a save made before the scene unloads can already hold the current
// states.
void ObjectManager::OnUseItemEvent(ItemName) {
    RecordInteractives();
}

// Overwrites, unlike the item loop before unloading, because isDone can change while the scene
// lives. Objects with the same name share one entry, and the last one visited decides it.
void ObjectManager::RecordInteractives() {
    for (Interactive* object : GetEngine().FindAll<Interactive>())
        (*interactiveStateDict)[object->Object().Name()] = object->isDone;
}

// The record shares the live maps instead of copying them: later changes here show in it until
// RestoreGameData installs other maps.
GameSaveData ObjectManager::GenerateSaveData() {
    GameSaveData data;
    data.itemAvailableDict = itemAvailableDict;
    data.interactiveStateDict = interactiveStateDict;
    return data;
}

// Both pointers end up non-null, which the other methods rely on when they dereference them
// unchecked.
void ObjectManager::RestoreGameData(GameSaveData saveData) {
    // The loaded maps become ours; a record without one means nothing remembered yet.
    itemAvailableDict = saveData.itemAvailableDict ? std::move(saveData.itemAvailableDict)
                                                   : std::make_shared<std::map<ItemName, bool>>();
    interactiveStateDict = saveData.interactiveStateDict
                               ? std::move(saveData.interactiveStateDict)
                               : std::make_shared<std::map<std::string, bool>>();
}
