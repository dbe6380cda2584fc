#pragma once

#include "game/save/GameSaveData.h"

// A manager whose state goes into the save file. It is a component, and its record
// is stored under its registered type name, so no two saveables share a type.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    // Registers this object with SaveLoadManager::Instance(); call once, before the first frame.
    void SaveableRegister();
    // A new record carrying this manager's state (its own containers, not copies).
    virtual GameSaveData GenerateSaveData() = 0;
    // Takes over the state carried by `saveData`, adopting its containers.
    virtual void RestoreGameData(GameSaveData saveData) = 0;
};
