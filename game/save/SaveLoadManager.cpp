/*
 * Collects one record from each live registered saveable, writes them as a single file and later
 * hands them back by record name. Awake has to run first, since it sets the paths the other
 * methods use; an empty folder path means saving is off. Save goes from LiveSaveables through
 * SaveDocument::Write to an atomic file write. Load, Peek and PeekScene share Choose, which tries
 * the slot and then its backup, so they judge the files by the same checks. Saveables should
 * register before any of these calls, because both the records written and the completeness check
 * depend on the list.
 */
#include "game/save/SaveLoadManager.h"

#include <algorithm>

#include "game/core/EventHandler.h"
#include "game/core/StoryScenes.h"
#include "game/save/SaveDocument.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

using platform::Log;
using platform::ProgrammerError;

void SaveLoadManager::Describe(platform::TypeBuilder<SaveLoadManager>& t) {
    t.Field("failedNotice", &SaveLoadManager::failedNotice);
    t.Field("failedNoticeText", &SaveLoadManager::failedNoticeText);
    t.Field("failedNoticeSeconds", &SaveLoadManager::failedNoticeSeconds);
    t.Method("Save", &SaveLoadManager::Save);
    // ShowFailed passes this same string to Invoke, so the two must be renamed together.
    t.Method("HideFailedNotice", &SaveLoadManager::HideFailedNotice);
}

// The record name is the key in the save file, so renaming a registered type makes ReadSaveFile
// turn down older saves with "no record for" the new name.
std::string SaveLoadManager::RecordNameOf(const ISaveable& saveable) {
    const auto* component = dynamic_cast<const platform::Component*>(&saveable);
    if (!component || !component->Type()) return {};
    return std::string(component->TypeName());
}

void SaveLoadManager::Awake() {
    Singleton::Awake();
    // Set on a duplicate too, as on the one that stays.
    std::string root = GetEngine().GetFiles().PersistentDataPath();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // With trailing slashes removed, "/data/app//" gives "/data/app/SAVE/" and
    // "/data/app/SAVE/data.sav". An empty root leaves both paths empty, which Save and Choose take
    // as saving being off.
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
    for (const Registered& r : saveableList)
        if (r.saveable == saveable)
            ProgrammerError("the " + r.recordName + " is registered with SaveLoadManager twice");
    std::string recordName = RecordNameOf(*saveable);
    if (recordName.empty())
        ProgrammerError("a saveable that is not a registered component has no record name");
    Registered entry{saveable, {}, false, std::move(recordName)};
    // An empty weak_ptr looks expired, so `tracked` tells a saveable that never had a token from
    // one that was destroyed. An untracked one counts as live for good and must outlive its entry
    // here.
    if (auto* trackable = dynamic_cast<const platform::Trackable*>(saveable)) {
        entry.alive = trackable->Token();
        entry.tracked = true;
    }
    saveableList.push_back(std::move(entry));
}

std::vector<SaveLoadManager::Registered> SaveLoadManager::LiveSaveables() const {
    // Entries of destroyed objects stay in saveableList and are only filtered out here, so go
    // through this method before using a saveable pointer.
    std::vector<Registered> live;
    for (const Registered& r : saveableList)
        if (!r.tracked || !r.alive.expired()) live.push_back(r);
    return live;
}

SaveDocument::Rules SaveLoadManager::Rules() {
    // The lambdas capture the engine and not this manager, so the returned rules depend only on
    // the engine staying alive.
    platform::Engine& engine = GetEngine();
    // A story scene whose file is missing is still one of the game's: a save naming
    // it is good and kept, only that room cannot be entered.
    return {[&engine](std::string_view name) { return StoryScenes::IsStoryScene(engine, name); },
            [&engine](std::string_view name) {
                return engine.SceneExists(name) || StoryScenes::IsStoryScene(engine, name);
            }};
}

void SaveLoadManager::Save() {
    if (jsonFolder.empty()) {
        // Logged once for this manager, while the notice below appears on each attempt.
        if (!savingOffLogged) Log::Write("Saving is off: there is no writable data folder");
        savingOffLogged = true;
        lastSaveFailed = true;
        ShowFailed(platform::ShownText("没有可写的存档文件夹"));
        return;
    }
    // Rebuilt from nothing, so a saveable destroyed since the last save leaves no old record
    // behind.
    saveDataDict.clear();
    for (const Registered& r : LiveSaveables())
        saveDataDict.emplace_back(r.recordName, r.saveable->GenerateSaveData());
    const std::string text = SaveDocument::Write(saveDataDict, Rules());

    const platform::Files& files = GetEngine().GetFiles();
    // Shared by the folder step and the write. The write is not tried when the folder fails, so
    // the log names the first failure.
    std::string error;
    // A folder that cannot be made is the real cause, not the missing file after it.
    const bool folderReady = files.Exists(saveFilePath) || files.CreateFolder(jsonFolder, &error);
    // Stays false when the folder step fails, and the notice then blames the folder and not the
    // storage space.
    bool noSpace = false;
    if (!folderReady ||
        !files.WriteAtomically(saveFilePath, text, saveFilePath + ".bak", error, &noSpace)) {
        // One line for a run of failures; the last good file stays as it was.
        if (!lastSaveFailed) Log::Write("Save failed, the last good save is kept: " + error);
        lastSaveFailed = true;
        // The player must not play on believing the game is saved.
        ShowFailed(noSpace ? platform::ShownText("存储空间已满")
                           : platform::ShownText("存档文件夹无法写入"));
        return;
    }
    // A notice from an earlier failure may still be up; a good save takes it down before its time
    // runs out.
    if (lastSaveFailed) HideFailedNotice();
    lastSaveFailed = false;
}

void SaveLoadManager::ShowFailed(const std::string& reason) {
    if (!failedNotice) return;
    const platform::TextTable& texts = GetEngine().Ui().Texts();
    if (platform::Text* text = failedNoticeText.Get())
        text->SetText(
            texts.Format(platform::ShownText("进度未能保存：{0}"), {texts.Translate(reason)}));
    failedNotice->SetActive(true);
    // Drops the hide still pending from an earlier failure. With 5 seconds set and failures at 0
    // and 3 seconds, the notice goes at 8 and not at 5.
    CancelInvoke();
    Invoke("HideFailedNotice", failedNoticeSeconds);
}

void SaveLoadManager::HideFailedNotice() {
    if (failedNotice) failedNotice->SetActive(false);
}

// Choose fills the records only for a save that would be restored, so a damaged or missing save
// gives nullopt here. When several records name a scene, the first in the records' order wins.
std::optional<std::string> SaveLoadManager::PeekScene() {
    Choice choice = Choose(false);
    for (const auto& record : choice.records)
        if (record.second.currentScene) return record.second.currentScene;
    return std::nullopt;
}

// `records` is assigned only on success, but `text` already holds the file's content when parsing
// or the record check fails.
bool SaveLoadManager::ReadSaveFile(const std::string& path, SaveDocument::Records& records,
                                   std::string& text, std::string& problem) {
    auto read = GetEngine().GetFiles().ReadAllText(path);
    if (!read) {
        problem = "cannot be read";
        return false;
    }
    text = std::move(*read);
    SaveDocument::Records parsed;
    if (!SaveDocument::Read(text, Rules(), parsed, problem)) return false;
    // A file that parses is still refused if a live saveable has no record in it, which prevents a
    // partial restore. Extra records are accepted.
    for (const Registered& r : LiveSaveables()) {
        auto found = std::find_if(parsed.begin(), parsed.end(),
                                  [&](const auto& p) { return p.first == r.recordName; });
        if (found == parsed.end()) {
            problem = "no record for " + r.recordName;
            return false;
        }
    }
    records = std::move(parsed);
    return true;
}

namespace {

// A save is worth continuing when one of its records names the scene to go to.
bool NamesAScene(const SaveDocument::Records& records) {
    return std::any_of(records.begin(), records.end(),
                       [](const auto& r) { return r.second.currentScene.has_value(); });
}

}  // namespace

SaveLoadManager::Choice SaveLoadManager::Choose(bool keepDamaged) {
    Choice choice;
    if (jsonFolder.empty()) return choice;
    const platform::Files& files = GetEngine().GetFiles();
    // The slot first, then the previous good save.
    for (const std::string& path : {saveFilePath, saveFilePath + ".bak"}) {
        if (!files.Exists(path)) continue;
        SaveDocument::Records records;
        std::string text, problem;
        if (!ReadSaveFile(path, records, text, problem)) {
            // Provisional: a good backup turns this into Restored on the next pass.
            choice.result = LoadResult::Damaged;
            // Peek and PeekScene leave here, before anything is renamed or logged.
            if (!keepDamaged) continue;
            if (path == saveFilePath) {
                // Kept for a look later; the slot is then free for the backup.
                const std::string damaged = saveFilePath + ".damaged";
                if (files.Rename(saveFilePath, damaged))
                    Log::Write("Save file " + path + " is damaged (" + problem + "); kept as " +
                               damaged);
                else
                    Log::Write("Save file " + path + " is damaged (" + problem +
                               ") and cannot be renamed");
            } else {
                Log::Write("Backup save " + path + " is damaged too (" + problem + ")");
            }
            continue;
        }
        // A save with no scene to go to is nothing to continue, not damage.
        if (!NamesAScene(records)) continue;
        choice.result = LoadResult::Restored;
        choice.path = path;
        choice.text = std::move(text);
        choice.records = std::move(records);
        return choice;
    }
    // Damage in either file outlasts a miss in the other: a damaged slot with no backup stays
    // Damaged, while a slot naming no scene with no backup gives NoSave.
    if (choice.result != LoadResult::Damaged) choice.result = LoadResult::NoSave;
    return choice;
}

LoadResult SaveLoadManager::Peek() {
    return Choose(false).result;
}

LoadResult SaveLoadManager::Load() {
    Choice choice = Choose(true);
    if (choice.result == LoadResult::Damaged) Log::Write("No save can be read; nothing restored");
    if (choice.result != LoadResult::Restored) return choice.result;
    if (choice.path != saveFilePath) {
        Log::Write("Restoring the backup save " + choice.path);
        // Put the good copy back into the slot so the next Continue finds it.
        const platform::Files& files = GetEngine().GetFiles();
        std::string error;
        // The slot can still exist here, when its damaged file could not be renamed or when it
        // reads well but names no scene; it is then left alone. A failed copy is only logged,
        // since the records are already in memory.
        if (!files.Exists(saveFilePath) &&
            !files.WriteAtomically(saveFilePath, choice.text, "", error))
            Log::Write("Cannot put the backup save back in place: " + error);
    }
    // Saveables are restored in registration order, whatever the order in the file.
    for (const Registered& r : LiveSaveables()) {
        for (auto& [key, data] : choice.records)
            if (key == r.recordName) {
                r.saveable->RestoreGameData(data);
                break;
            }
    }
    return LoadResult::Restored;
}

void SaveLoadManager::OnStartNewGameEvent(int) {
    // The backup goes too: it must not bring the old game back on Continue.
    const platform::Files& files = GetEngine().GetFiles();
    // Without this check the loop would work on the bare relative names ".bak" and ".tmp".
    if (saveFilePath.empty()) return;
    // A data.sav.damaged file is not in this list and survives a new game.
    for (const std::string& path : {saveFilePath, saveFilePath + ".bak", saveFilePath + ".tmp"})
        if (files.Exists(path)) files.Delete(path);
}
