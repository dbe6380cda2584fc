#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/inventory/ItemName.h"
#include "game/save/ISaveable.h"
#include "platform/core/Component.h"

struct ItemDetails;

// Remembers, across scene loads and in the save file, which world items are
// taken and which interactive objects are done, and puts that back on the
// fresh objects of every scene that loads. Keyed by item and by object name
// only, not by scene: equal names share one state.
class ObjectManager : public platform::Component, public ISaveable {
public:
    GameSaveData GenerateSaveData() override;
    void RestoreGameData(GameSaveData saveData) override;

    // A talk that ended in its room, remembered under its object's name with
    // the objects' states (and saved with them) until a new game.
    void RememberTalkEnded(const std::string& name) { (*interactiveStateDict)[name] = true; }
    bool TalkEnded(const std::string& name) const;

    // Read-only views for tests and tools.
    const std::map<ItemName, bool>& ItemAvailable() const { return *itemAvailableDict; }
    const std::map<std::string, bool>& InteractiveStates() const { return *interactiveStateDict; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnBeforeSceneUnloadEvent();
    void OnAfterSceneLoadedEvent();
    void OnUpdateUIEvent(const ItemDetails* itemDetails, int index);
    void OnStartNewGameEvent(int obj);
    void OnUseItemEvent(ItemName obj);
    // Writes the `isDone` of every active Interactive into the state map.
    void RecordInteractives();
    // Hides, on their own objects, taken items that sit out of sight in the loaded scenes.
    void HideTakenItemsOutOfSight();

    // true: still lies in the world; false: taken.
    std::shared_ptr<std::map<ItemName, bool>> itemAvailableDict =
        std::make_shared<std::map<ItemName, bool>>();
    // The isDone of each interactive object, by the name of its scene object.
    std::shared_ptr<std::map<std::string, bool>> interactiveStateDict =
        std::make_shared<std::map<std::string, bool>>();
};
