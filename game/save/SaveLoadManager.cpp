#include "game/save/SaveLoadManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "game/core/EventHandler.h"
#include "game/core/StoryScenes.h"
#include "game/save/SaveDocument.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

using platform::Log;

void SaveLoadManager::Describe(platform::TypeBuilder<SaveLoadManager>& t) {
    t.Method("Save", &SaveLoadManager::Save);
}

std::string SaveLoadManager::ClassNameOf(const ISaveable& saveable) {
    const char* mangled = typeid(saveable).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The class name without namespace, as the record key.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void SaveLoadManager::Awake() {
    Singleton::Awake();
    // Set on a duplicate too, as on the one that stays.
    std::string root = GetEngine().GetFiles().PersistentDataPath();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    jsonFolder = root.empty() ? std::string() : root + "/SAVE/";
    saveFilePath = jsonFolder.empty() ? std::string() : jsonFolder + "data.sav";
}

void SaveLoadManager::OnEnable() {
    EventHandler::StartNewGameEvent.Subscribe(this, &SaveLoadManager::OnStartNewGameEvent);
}

void SaveLoadManager::OnDisable() {
    EventHandler::StartNewGameEvent.Unsubscribe(this, &SaveLoadManager::OnStartNewGameEvent);
}

void SaveLoadManager::Register(ISaveable* saveable) {
    if (!saveable) return;
    Registered entry{saveable, {}, false, ClassNameOf(*saveable)};
    if (auto* trackable = dynamic_cast<const platform::Trackable*>(saveable)) {
        entry.alive = trackable->Token();
        entry.tracked = true;
    }
    saveableList.push_back(std::move(entry));
}

std::vector<SaveLoadManager::Registered> SaveLoadManager::LiveSaveables() const {
    std::vector<Registered> live;
    for (const Registered& r : saveableList)
        if (!r.tracked || !r.alive.expired()) live.push_back(r);
    return live;
}

void SaveLoadManager::Save() {
    if (jsonFolder.empty()) {
        if (!savingOffLogged) Log::Write("Saving is off: there is no writable data folder");
        savingOffLogged = true;
        return;
    }
    saveDataDict.clear();
    for (const Registered& r : LiveSaveables())
        saveDataDict.emplace_back(r.className, r.saveable->GenerateSaveData());
    const std::string text = SaveDocument::Write(saveDataDict);

    const platform::Files& files = GetEngine().GetFiles();
    if (!files.Exists(saveFilePath)) files.CreateFolder(jsonFolder);
    std::string error;
    if (!files.WriteAtomically(saveFilePath, text, saveFilePath + ".bak", error)) {
        // One line for a run of failures; the last good file stays as it was.
        if (!lastSaveFailed) Log::Write("Save failed, the last good save is kept: " + error);
        lastSaveFailed = true;
        return;
    }
    lastSaveFailed = false;
}

bool SaveLoadManager::ReadSaveFile(const std::string& path, SaveDocument::Records& records,
                                   std::string& text, std::string& problem) {
    platform::Engine& engine = GetEngine();
    auto read = engine.GetFiles().ReadAllText(path);
    if (!read) {
        problem = "cannot be read";
        return false;
    }
    text = std::move(*read);
    auto isStoryScene = [&](std::string_view name) {
        return StoryScenes::IsStoryScene(name) && engine.SceneExists(name);
    };
    auto isKnownScene = [&](std::string_view name) { return engine.SceneExists(name); };
    SaveDocument::Records parsed;
    if (!SaveDocument::Read(text, isStoryScene, isKnownScene, parsed, problem)) return false;
    for (const Registered& r : LiveSaveables()) {
        auto found = std::find_if(parsed.begin(), parsed.end(),
                                  [&](const auto& p) { return p.first == r.className; });
        if (found == parsed.end()) {
            problem = "no record for " + r.className;
            return false;
        }
    }
    records = std::move(parsed);
    return true;
}

LoadResult SaveLoadManager::Load() {
    if (jsonFolder.empty()) return LoadResult::NoSave;
    const platform::Files& files = GetEngine().GetFiles();
    if (!files.Exists(saveFilePath)) return LoadResult::NoSave;

    SaveDocument::Records records;
    std::string text, problem;
    if (!ReadSaveFile(saveFilePath, records, text, problem)) {
        // Keep the damaged file for a look later, and fall back to the previous good save.
        const std::string damaged = saveFilePath + ".damaged";
        if (files.Rename(saveFilePath, damaged))
            Log::Write("Save file " + saveFilePath + " is damaged (" + problem + "); kept as " +
                       damaged);
        else
            Log::Write("Save file " + saveFilePath + " is damaged (" + problem +
                       ") and cannot be renamed");
        const std::string backup = saveFilePath + ".bak";
        if (!files.Exists(backup)) {
            Log::Write("No backup save at " + backup + "; nothing restored");
            return LoadResult::Damaged;
        }
        if (!ReadSaveFile(backup, records, text, problem)) {
            Log::Write("Backup save " + backup + " is damaged too (" + problem +
                       "); nothing restored");
            return LoadResult::Damaged;
        }
        Log::Write("Restoring the backup save " + backup);
        // Put the good copy back into the slot so the next Continue finds it.
        std::string error;
        if (!files.Exists(saveFilePath) && !files.WriteAtomically(saveFilePath, text, "", error))
            Log::Write("Cannot put the backup save back in place: " + error);
    }
    for (const Registered& r : LiveSaveables()) {
        for (auto& [key, data] : records)
            if (key == r.className) {
                r.saveable->RestoreGameData(data);
                break;
            }
    }
    return LoadResult::Restored;
}

void SaveLoadManager::OnStartNewGameEvent(int) {
    // The backup goes too: it must not bring the old game back on Continue.
    const platform::Files& files = GetEngine().GetFiles();
    if (saveFilePath.empty()) return;
    for (const std::string& path : {saveFilePath, saveFilePath + ".bak", saveFilePath + ".tmp"})
        if (files.Exists(path)) files.Delete(path);
}
