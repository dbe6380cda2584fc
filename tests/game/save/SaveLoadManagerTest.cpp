#include "game/save/SaveLoadManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "tests/game/flow/SpineFixture.h"

namespace {

const std::string Keeper = R"(, { "name": "Keeper", "components": [ { "type": "NoteKeeper" } ] })";

class SaveAndLoad : public ::testing::Test {
protected:
    // A persistent scene with the save manager and (optionally) one saveable.
    void Begin(bool withKeeper = true, bool saving = true) {
        g.game.reset();
        ASSERT_TRUE(g.Start(withKeeper ? spine::PersistentScene(Keeper) : R"({ "objects": [
            { "name": "SaveLoadManager", "components": [ { "type": "SaveLoadManager" } ] } ] })",
                            1.0 / 60, saving));
        g.game->Step();  // Starts: the saveables register
        // In a room, so that a save names a scene to continue in.
        g.Engine().SetActiveScene(g.Engine().LoadSceneNow("Bedroom"));
        saves = SaveLoadManager::Instance();
        ASSERT_NE(saves, nullptr);
        if (withKeeper)
            keeper = g.Engine()
                         .GetScene("Persistent")
                         ->Find("Keeper")
                         ->GetComponent<spine::NoteKeeper>();
    }
    std::string KeeperRecord(bool note, const std::string& scene = "\"Bedroom\"") const {
        return std::string(R"({
  "TransitionManager": {
    "gameWeek": 0,
    "currentScene": )") +
               scene + R"(,
    "currentIndex": 0,
    "miniGameStateDict": null,
    "itemAvailableDict": null,
    "interactiveStateDict": null,
    "itemList": null
  },
  "NoteKeeper": {
    "gameWeek": 0,
    "currentScene": null,
    "currentIndex": 0,
    "miniGameStateDict": null,
    "itemAvailableDict": null,
    "interactiveStateDict": {
      "note": )" +
               (note ? "true" : "false") + R"(
    },
    "itemList": null
  }
})";
    }

    spine::Game g;
    SaveLoadManager* saves = nullptr;
    spine::NoteKeeper* keeper = nullptr;
};

TEST_F(SaveAndLoad, WithoutSaveablesTheFirstSaveCreatesTheFolderAndWritesAnEmptyObject) {
    Begin(false);
    EXPECT_FALSE(g.data.Exists("SAVE"));
    saves->Save();
    EXPECT_EQ(g.SaveText(), "{}");
    EXPECT_EQ(saves->SaveFilePath(), g.SaveFile());
    // With the folder there but the file gone, a save writes it again.
    std::filesystem::remove(g.SaveFile());
    saves->Save();
    EXPECT_EQ(g.SaveText(), "{}");
}

TEST_F(SaveAndLoad, RecordsAreKeyedByTypeNameInRegistrationOrderAndRepeatSavesAreEqual) {
    Begin();
    (*keeper->notes)["note"] = true;
    saves->Save();
    const std::string first = g.SaveText();
    EXPECT_EQ(first, KeeperRecord(true));
    saves->Save();
    EXPECT_EQ(g.SaveText(), first);
    // The previous good file is kept beside it.
    EXPECT_EQ(g.data.Read("SAVE/data.sav.bak"), first);
    EXPECT_FALSE(g.data.Exists("SAVE/data.sav.tmp"));
}

// The key is the name the type was registered under, whatever its C++ class is called.
class KeeperOfAnotherName : public spine::NoteKeeper {};

TEST_F(SaveAndLoad, TheRecordKeyIsTheRegisteredNameNotTheClassName) {
    g.assets.Write("scenes/Persistent.scene.json", R"({ "objects": [
        { "name": "SaveLoadManager", "components": [ { "type": "SaveLoadManager" } ] },
        { "name": "Keeper", "components": [ { "type": "Keeper" } ] } ] })");
    g.moreTypes = [](platform::TypeRegistry& types) {
        types.Register<KeeperOfAnotherName>("Keeper");
    };
    ASSERT_TRUE(g.LoadPersistent());
    g.game->Step();
    SaveLoadManager::Instance()->Save();
    const std::string text = g.SaveText();
    EXPECT_NE(text.find("\"Keeper\": {"), std::string::npos) << text;
    EXPECT_EQ(text.find("KeeperOfAnotherName"), std::string::npos) << text;
}

// A second registration of one object, or a saveable the registry does not
// know, is a mistake in the code: it stops with a message rather than
// writing a record twice or under a made-up name.
class PlainSaveable : public ISaveable {
public:
    GameSaveData GenerateSaveData() override { return {}; }
    void RestoreGameData(GameSaveData) override {}
};

TEST_F(SaveAndLoad, RegisteringOneSaveableTwiceOrAnUnknownOneStops) {
    Begin();
    EXPECT_DEATH(saves->Register(keeper), "NoteKeeper is registered with SaveLoadManager twice");
    PlainSaveable plain;
    EXPECT_DEATH(saves->Register(&plain), "not a registered component");
}

TEST_F(SaveAndLoad, LoadHandsEachSaveableItsRecordAndTheRestoredContainersAreAdopted) {
    Begin();
    g.data.Write("SAVE/data.sav", KeeperRecord(false));
    (*keeper->notes)["note"] = true;
    auto before = keeper->notes;
    EXPECT_EQ(saves->Load(), LoadResult::Restored);
    EXPECT_EQ(keeper->restores, 1);
    EXPECT_NE(keeper->notes, before);
    EXPECT_EQ(*keeper->notes, (std::map<std::string, bool>{{"note", false}}));
    // Saving right after the load writes the same content back.
    saves->Save();
    EXPECT_EQ(g.SaveText(), KeeperRecord(false));
}

TEST_F(SaveAndLoad, ANewGameDeletesTheSaveAndItsBackupSoLoadRestoresNothing) {
    Begin();
    saves->Save();
    saves->Save();
    ASSERT_TRUE(g.data.Exists("SAVE/data.sav.bak"));
    EventHandler::CallStartNewGameEvent(1);
    EXPECT_FALSE(g.HasSave());
    EXPECT_FALSE(g.data.Exists("SAVE/data.sav.bak"));
    EXPECT_EQ(saves->Load(), LoadResult::NoSave);
    EXPECT_EQ(keeper->restores, 0);
    // With no file a new game deletes nothing and says nothing.
    platform::LogCapture log;
    EventHandler::CallStartNewGameEvent(2);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    EXPECT_FALSE(g.data.Exists("SAVE/data.sav.damaged"));
    EXPECT_TRUE(std::filesystem::is_empty(g.data.At("SAVE")));
}

TEST_F(SaveAndLoad, ASaveWithNoSceneToGoToIsNothingToContinueAndTheBackupIsTried) {
    struct Case {
        std::string save, backup;  // empty: no such file
        LoadResult result;
        bool restoredNote;  // the note of the file restored, if any
    };
    const std::string noScene = KeeperRecord(false, "null");
    const Case cases[] = {
        {noScene, "", LoadResult::NoSave, false},
        {noScene, KeeperRecord(true), LoadResult::Restored, true},
        {"", KeeperRecord(true), LoadResult::Restored, true},
        {"garbage", noScene, LoadResult::Damaged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save + " / " + c.backup);
        Begin();
        std::filesystem::remove_all(g.data.At("SAVE"));
        if (!c.save.empty()) g.data.Write("SAVE/data.sav", c.save);
        if (!c.backup.empty()) g.data.Write("SAVE/data.sav.bak", c.backup);
        // A look ahead (the menu's) changes no file and restores nothing.
        EXPECT_EQ(saves->Peek(), c.result);
        EXPECT_FALSE(g.data.Exists("SAVE/data.sav.damaged"));
        EXPECT_EQ(keeper->restores, 0);
        EXPECT_EQ(saves->Load(), c.result);
        EXPECT_EQ(keeper->restores, c.result == LoadResult::Restored ? 1 : 0);
        if (c.result == LoadResult::Restored) {
            EXPECT_EQ(keeper->notes->at("note"), c.restoredNote);
        }
        // A save that only names no scene is not damaged: it stays where it is.
        if (c.save == noScene) {
            EXPECT_EQ(g.SaveText(), noScene);
        }
    }
}

TEST_F(SaveAndLoad, ADamagedSaveIsKeptAndTheBackupRestoredInItsPlace) {
    Begin();
    g.data.Write("SAVE/data.sav.bak", KeeperRecord(true));
    g.data.Write("SAVE/data.sav", R"({ "TransitionManager": {)");
    platform::LogCapture log;
    EXPECT_EQ(saves->Load(), LoadResult::Restored);
    EXPECT_EQ(*keeper->notes, (std::map<std::string, bool>{{"note", true}}));
    EXPECT_EQ(g.data.Read("SAVE/data.sav.damaged"), R"({ "TransitionManager": {)");
    EXPECT_EQ(g.SaveText(), KeeperRecord(true));
    EXPECT_EQ(log.Count(g.SaveFile().string() + " is damaged (not valid JSON"), 1u)
        << log.Lines().front();
}

TEST_F(SaveAndLoad, WhenNothingLoadsNothingIsRestoredAndTheLogNamesTheFileAndTheProblem) {
    struct Case {
        std::string save, backup;  // empty backup: none
        std::string logged;
    };
    const Case cases[] = {
        {"{}", "", "data.sav is damaged (no record for TransitionManager)"},
        {R"({ "TransitionManager": {}, "NoteKeeper": { "itemList": [99] } })", "",
         "data.sav is damaged (NoteKeeper.itemList[0]: unknown item number)"},
        {"garbage", "{ \"NoteKeeper\": {}, \"TransitionManager\": 1 }",
         "data.sav.bak is damaged too (TransitionManager: expected an object)"},
    };
    for (const Case& c : cases) {
        Begin();  // a fresh engine per case
        std::filesystem::remove_all(g.data.At("SAVE"));
        g.data.Write("SAVE/data.sav", c.save);
        if (!c.backup.empty()) g.data.Write("SAVE/data.sav.bak", c.backup);
        (*keeper->notes)["mine"] = true;
        platform::LogCapture log;
        EXPECT_EQ(saves->Load(), LoadResult::Damaged) << c.save;
        EXPECT_EQ(keeper->restores, 0);
        EXPECT_EQ(*keeper->notes, (std::map<std::string, bool>{{"mine", true}}));
        bool named = false;
        for (const auto& line : log.Lines())
            named = named || line.find(c.logged) != std::string::npos;
        EXPECT_TRUE(named) << c.logged;
        EXPECT_EQ(g.data.Read("SAVE/data.sav.damaged"), c.save);
        if (!c.backup.empty()) {
            EXPECT_EQ(g.data.Read("SAVE/data.sav.bak"), c.backup);  // never deleted
        }
    }
}

TEST_F(SaveAndLoad, AFailedSaveLogsOnceAndKeepsTheLastGoodFile) {
    Begin();
    saves->Save();
    const std::string good = g.SaveText();
    // A folder where the temporary file must go makes every write fail.
    std::filesystem::create_directories(g.data.At("SAVE/data.sav.tmp"));
    (*keeper->notes)["note"] = true;
    platform::LogCapture log;
    saves->Save();
    saves->Save();
    EXPECT_EQ(log.Count("Save failed"), 1u);
    EXPECT_EQ(g.SaveText(), good);
    std::filesystem::remove(g.data.At("SAVE/data.sav.tmp"));
    saves->Save();
    EXPECT_EQ(g.SaveText(), KeeperRecord(true));
    std::filesystem::create_directories(g.data.At("SAVE/data.sav.tmp"));
    saves->Save();
    EXPECT_EQ(log.Count("Save failed"), 2u);
}

TEST_F(SaveAndLoad, WithoutADataFolderSavingIsOffAndSaysSoOnce) {
    platform::LogCapture log;
    Begin(true, false);
    saves->Save();
    saves->Save();
    EXPECT_EQ(log.Count("Saving is off"), 1u);
    EXPECT_EQ(saves->Load(), LoadResult::NoSave);
    EXPECT_FALSE(g.data.Exists("SAVE"));
}

// A child process saves over and over and is killed at a random moment; the
// save slot must always hold a whole good save afterwards.
TEST_F(SaveAndLoad, KilledAtAnyMomentOfASaveALoadableSaveRemains) {
    Begin();
    saves->Save();  // a good file before the first kill
    std::mt19937 random(20240601);
    int roundsWithNewSaves = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                (*keeper->notes)["round"] = i % 2 == 0;
                (*keeper->notes)["n" + std::to_string(i % 50)] = true;
                saves->Save();
            }
        }
        ::usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        keeper->notes->clear();
        ASSERT_EQ(saves->Load(), LoadResult::Restored) << "round " << round;
        EXPECT_FALSE(g.data.Exists("SAVE/data.sav.damaged")) << "round " << round;
        if (keeper->notes->count("round")) ++roundsWithNewSaves;
    }
    // Most children got to save before they died, so the kills hit real saves.
    EXPECT_GT(roundsWithNewSaves, 20);
}

}  // namespace
