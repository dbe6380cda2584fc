#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Singleton.h"
#include "game/save/GameSaveData.h"
#include "game/save/ISaveable.h"

// How a Load() ended, so the menu can tell a damaged save from a missing one.
enum class LoadResult {
    NoSave,    // no save file (or saving is off): nothing restored
    Restored,  // every saveable got its record
    Damaged,   // no file could be read as a whole valid save: nothing restored
};

// Keeps the saveable managers and writes and reads the one save slot,
// `jsonFolder` + "data.sav" (jsonFolder = persistent data folder + "/SAVE/").
class SaveLoadManager : public Singleton<SaveLoadManager> {
public:
    static void Describe(platform::TypeBuilder<SaveLoadManager>& t);

    // Appends `saveable`; there is no check for a second registration.
    void Register(ISaveable* saveable);
    // Writes every saveable's record. A failed write is logged (once per run
    // of failures) and leaves the last good file in place.
    void Save();
    // Reads the whole file, checks it, and only then restores every saveable.
    // A damaged file is kept as data.sav.damaged and data.sav.bak is tried.
    LoadResult Load();

    const std::string& SaveFilePath() const { return saveFilePath; }
    // The class name a saveable's record is stored under.
    static std::string ClassNameOf(const ISaveable& saveable);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Registered {
        ISaveable* saveable;  // not owned
        // A saveable that is a component is skipped once destroyed.
        std::weak_ptr<const platform::Trackable> alive;
        bool tracked = false;
        std::string className;
    };

    void OnStartNewGameEvent(int obj);
    // Copies, so a registration during a save or load cannot pull the list away.
    std::vector<Registered> LiveSaveables() const;
    // Reads and checks one file; fills `records` or says why not.
    bool ReadSaveFile(const std::string& path,
                      std::vector<std::pair<std::string, GameSaveData>>& records, std::string& text,
                      std::string& problem);

    std::string jsonFolder;
    std::vector<Registered> saveableList;
    // The records of the last save by class name, in registration order.
    std::vector<std::pair<std::string, GameSaveData>> saveDataDict;

    std::string saveFilePath;
    bool savingOffLogged = false;
    bool lastSaveFailed = false;
};
