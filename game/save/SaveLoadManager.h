#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Singleton.h"
#include "game/save/GameSaveData.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveDocument.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// How a Load() ended, so the menu can tell a damaged save from a missing one.
enum class LoadResult {
    NoSave,    // nothing to continue: no save file, saving is off, or no save names a scene
    Restored,  // every saveable got its record
    Damaged,   // a save is there but none can be read as a whole valid save: nothing restored
};

// Keeps the saveable managers and writes and reads the one save slot,
// `jsonFolder` + "data.sav" (jsonFolder = persistent data folder + "/SAVE/").
class SaveLoadManager : public Singleton<SaveLoadManager> {
public:
    static void Describe(platform::TypeBuilder<SaveLoadManager>& t);

    // Appends `saveable`. Registering one object twice, or a saveable that is not a
    // registered component, is a programmer error and stops the program.
    void Register(ISaveable* saveable);
    // Writes every saveable's record. A failed write is logged (once per run
    // of failures), leaves the last good file in place and shows failedNotice
    // with the reason for a few seconds.
    void Save();
    // Whether the last Save() wrote the file.
    bool LastSaveFailed() const { return lastSaveFailed; }
    // Reads the whole file, checks it, and only then restores every saveable.
    // A damaged file is kept as data.sav.damaged and data.sav.bak is tried;
    // so is the backup when the file names no scene to go to.
    LoadResult Load();
    // What Load() would find, without restoring, renaming or logging anything.
    LoadResult Peek();

    const std::string& SaveFilePath() const { return saveFilePath; }
    // The scene the save Load() would restore names, if any (nothing is changed).
    std::optional<std::string> PeekScene();

    // Shown when a save fails, its text "进度未能保存：" and the reason; may be empty.
    platform::Ref<platform::SceneObject> failedNotice;
    platform::Ref<platform::Text> failedNoticeText;
    // Seconds the notice stays.
    float failedNoticeSeconds = 5;
    // The name a saveable's record is stored under: its registered type name
    // (empty for a saveable that is not a registered component).
    static std::string RecordNameOf(const ISaveable& saveable);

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
        std::string recordName;
    };

    void OnStartNewGameEvent(int obj);
    void ShowFailed(const std::string& reason);
    void HideFailedNotice();
    // Copies, so a registration during a save or load cannot pull the list away.
    std::vector<Registered> LiveSaveables() const;
    // Reads and checks one file; fills `records` or says why not.
    bool ReadSaveFile(const std::string& path, SaveDocument::Records& records, std::string& text,
                      std::string& problem);
    // The scene checks of the save file, against this game's scenes.
    SaveDocument::Rules Rules();
    struct Choice {
        LoadResult result = LoadResult::NoSave;
        std::string path;
        std::string text;
        SaveDocument::Records records;
    };
    // The first of the slot and its backup that reads whole and names a scene;
    // `keepDamaged` renames a damaged slot to data.sav.damaged and logs.
    Choice Choose(bool keepDamaged);

    std::string jsonFolder;
    std::vector<Registered> saveableList;
    // The records of the last save by record name, in registration order.
    std::vector<std::pair<std::string, GameSaveData>> saveDataDict;

    std::string saveFilePath;
    bool savingOffLogged = false;
    bool lastSaveFailed = false;
};
