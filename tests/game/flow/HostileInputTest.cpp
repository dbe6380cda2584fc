// Broken, hostile and odd files where the game expects its own: each kind of
// asset and the save, missing, empty, cut, random bytes, a folder, a FIFO, an
// endless stream. The game never crashes or blocks, logs one line naming the
// file, and leaves the player somewhere they can act.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/flow/TransitionManager.h"
#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Text.h"
#include "tests/support/Game.h"

namespace {

namespace fs = std::filesystem;

// Each value is a state of the file on disk, not a kind of content. Fifo and Endless are the two
// that could hang a reader: opening a FIFO to read waits for a writer, and a link to /dev/zero
// never reaches an end. The two number faults are well-formed JSON whose value does not fit a
// double, so only the conversion of the number can object.
enum class Fault { Missing, Empty, Cut, Random, Folder, Fifo, Endless, HugeNumber, LongNumber };

// Used for SCOPED_TRACE, so a failing check says which fault it met. A new Fault needs its text
// here, or its trace ends in an empty string.
const char* Name(Fault f) {
    switch (f) {
        case Fault::Missing:
            return "missing";
        case Fault::Empty:
            return "empty";
        case Fault::Cut:
            return "cut";
        case Fault::Random:
            return "random bytes";
        case Fault::Folder:
            return "a folder";
        case Fault::Fifo:
            return "a FIFO";
        case Fault::Endless:
            return "a link to an endless stream";
        case Fault::HugeNumber:
            return "1e400";
        case Fault::LongNumber:
            return "a 1 and 1000 zeros";
    }
    return "";
}

// Puts the fault in place of `file` (which may exist).
void Break(const fs::path& file, Fault fault) {
    // The content is read before anything is removed, since Cut needs it. If there is no regular
    // file, it stays empty and Cut then writes an empty file.
    std::string whole;
    if (fs::is_regular_file(file)) {
        std::ifstream in(file, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Whatever stands at the path goes first, a folder with its content too: mkfifo and
    // create_symlink fail on a name that exists. A link is removed itself, not its target.
    fs::remove_all(file);
    // The folder may not exist yet, as with the save file of a game that has never saved. Without
    // it the writes would fail silently, since the stream is not checked.
    fs::create_directories(file.parent_path());
    auto write = [&](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
    switch (fault) {
        case Fault::Missing:
            break;
        case Fault::Empty:
            write("");
            break;
        case Fault::Cut:
            // Half the bytes, rounded down: 101 bytes leave the first 50. A JSON object cut this
            // way has lost its closing brace.
            write(whole.substr(0, whole.size() / 2));
            break;
        case Fault::Random: {
            // The fixed seed gives the same 512 bytes in each run, so a failure can be repeated.
            std::mt19937 random(7);
            std::string bytes(512, '\0');
            for (char& c : bytes) c = static_cast<char>(random());
            write(bytes);
            break;
        }
        case Fault::Folder:
            fs::create_directory(file);
            break;
        case Fault::Fifo:
            // A failed ASSERT returns from Break only. The calling test records the failure but
            // runs on.
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
            break;
        case Fault::Endless:
            fs::create_symlink("/dev/zero", file);
            break;
        case Fault::HugeNumber:
            // The largest double is about 1.8e308, so 1e400 overflows although the syntax is
            // right.
            write(R"({ "objects": [], "n": 1e400 })");
            break;
        case Fault::LongNumber:
            // The same overflow without an exponent: 1001 digits in a row, too large for a 64-bit
            // integer and for a double as well.
            write("{ \"n\": 1" + std::string(1000, '0') + " }");
            break;
    }
}

// A copy of the real assets, which the tests break, a save folder and the game on them.
struct RealGame : testsupport::Game {
    RealGame() : Game("hostile", Assets::RealCopy) {}
};

// Counts lines, not occurrences: the comparison adds 0 or 1 for a line, so one that names the file
// twice still counts once. The match is a plain substring, which also lets callers pass a piece of
// a message instead of a file name.
std::size_t LinesNaming(const platform::LogCapture& log, const std::string& file) {
    std::size_t n = 0;
    for (const auto& line : log.Lines()) n += line.find(file) != std::string::npos;
    return n;
}

// Each pair of file and fault gets its own game and its own copy of the assets, 7 + 3 + 7 + 2 = 19
// in all, so no broken file or cached asset carries over to the next pair.
TEST(HostileInput, ABrokenPictureClipOrVideoGivesItsStandInAndOneLineNamingTheFile) {
    // One scene holds a picture and a video with its sound, as the story scenes do.
    const std::string scene = R"({ "objects": [
      { "name": "Picture", "components": [ { "type": "SpriteRenderer", "sprite": "images/menu/background.svg" } ] },
      { "name": "Screen", "components": [ { "type": "UiRect", "size": [1920, 1080] }, { "type": "Image" },
          { "type": "VideoPlayer", "clip": "video/test.ogv", "sound": "video/test.ogg", "target": "Screen" } ] } ] })";
    struct Case {
        const char* file;
        std::vector<Fault> faults;
    };
    const std::vector<Case> cases = {
        {"images/menu/background.svg",
         {Fault::Missing, Fault::Empty, Fault::Cut, Fault::Random, Fault::Folder, Fault::Fifo,
          Fault::Endless}},
        {"Music/SE/sound_Click.ogg", {Fault::Missing, Fault::Folder, Fault::Fifo}},
        {"video/test.ogv",
         {Fault::Missing, Fault::Empty, Fault::Cut, Fault::Random, Fault::Folder, Fault::Fifo,
          Fault::Endless}},
        {"video/test.ogg", {Fault::Missing, Fault::Folder}},
    };
    for (const Case& c : cases)
        for (Fault fault : c.faults) {
            SCOPED_TRACE(std::string(c.file) + " " + Name(fault));
            RealGame g;
            fs::copy(TEST_DATA_DIR "/video/tiny.ogv", g.Asset("video/test.ogv"));
            std::ofstream(g.Asset("video/test.ogg"))
                << "a stand-in: the headless player plays no sound";
            std::ofstream(g.Asset("scenes/HostileAssets.scene.json")) << scene;
            // Breaking comes after the video, sound and scene are in place, because Cut needs
            // their content and a later write would undo the fault. It comes before Open, so the
            // game never sees the whole file.
            Break(g.Asset(c.file), fault);
            g.Open();
            platform::LogCapture log;
            platform::Scene* loaded = g.Engine().LoadSceneNow("HostileAssets");
            ASSERT_TRUE(loaded) << "a broken picture or video never refuses its scene";
            auto clip = g.Engine().GetAssets().LoadClip("Music/SE/sound_Click");
            g.Engine().GetAssets().LoadClip("Music/SE/sound_Click");  // asked twice, logged once
            // Some frames run with the broken asset in place, so that a crash or a repeated log
            // line in the updates shows up too.
            g.game->Step(3);

            const std::string file = c.file;
            auto sprite = g.Engine().GetAssets().LoadSprite("images/menu/background.svg");
            auto* video = loaded->Find("Screen")->GetComponent<platform::VideoPlayer>();
            // What must be broken follows from the path. For "video/test.ogg" all three flags are
            // false: picture, clip and video frames must then be intact, and the only trace of the
            // fault is the one log line.
            const bool pictureBroken = file.ends_with(".svg");
            const bool clipBroken = file.starts_with("Music/");
            const bool videoBroken = file.ends_with(".ogv");
            EXPECT_EQ(sprite->missing, pictureBroken);
            EXPECT_EQ(clip == nullptr, clipBroken);
            // A video that cannot be opened counts as ended: no frames, not playing.
            EXPECT_EQ(video->FrameCount() == 0, videoBroken);
            if (videoBroken) {
                EXPECT_FALSE(video->IsPlaying());
            }
            // The clip is asked for without its extension, so the log is searched for that shorter
            // name. It would also match a line that gives the full file name.
            const std::string named = clipBroken ? "Music/SE/sound_Click" : file;
            EXPECT_EQ(LinesNaming(log, named), 1u) << (log.Lines().empty() ? "" : log.Lines()[0]);
        }
}

// The save written on the way into the first scene, made to stand in `scene`.
std::string SaveStandingIn(RealGame& g, const std::string& scene) {
    // An empty result means the game did not boot or the scene was not found in its save. Callers
    // must check for it before they write the text anywhere.
    if (!g.Boot()) return {};
    g.TapAndSettle({960, 345});  // 新游戏
    std::string saved = g.SaveText();
    const std::string from =
        "\"currentScene\": \"" + TransitionManager::Instance()->startScene + "\"";
    // The search depends on the exact spelling of the saved JSON, with one space after the colon.
    // If the save format changes its spacing, this finds nothing and the callers' checks fail.
    const auto at = saved.find(from);
    if (at == std::string::npos) return {};
    // Only the returned text is changed. The file on disk still names the start scene until the
    // caller writes this text over it.
    return saved.replace(at, from.size(), "\"currentScene\": \"" + scene + "\"");
}

// Each case takes a running game's save, moves it to the Bedroom, breaks what that room needs and
// continues from the save in a second game. The refusal must be explained once in the log, end in
// the menu with a notice, leave the save byte for byte as it was, and still allow a new game.
TEST(HostileInput, ARefusedSceneBringsThePlayerToTheMenuWithANoticeAndTheSaveAsItWas) {
    struct Case {
        const char* what;
        std::function<void(RealGame&)> breakIt;
        const char* logged;  // in the line that says why
    };
    auto scene = [](Fault fault) {
        return [fault](RealGame& g) { Break(g.Asset("scenes/Bedroom.scene.json"), fault); };
    };
    // Replaces the first match only. The inner lambda copies the two pointers, which stay valid
    // because the cases pass string literals. As an example, a position of [1, 2] becomes [1e300,
    // 1, 2], so the value out of range lands in the first coordinate.
    auto edit = [](const char* from, const char* to) {
        return [=](RealGame& g) {
            fs::path file = g.Asset("scenes/Bedroom.scene.json");
            std::ifstream in(file);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            // Closed before the same path is opened for writing, which empties the file.
            in.close();
            auto at = text.find(from);
            // This guards the case itself: if the scene no longer held the text, nothing would be
            // broken and the checks below would fail for a misleading reason.
            ASSERT_NE(at, std::string::npos);
            std::ofstream(file) << text.replace(at, std::strlen(from), to);
        };
    };
    // Here the scene file stays whole and a data file is broken instead. The room must be refused
    // all the same, and the log must name the data file, not just the scene.
    auto dataAsset = [](Fault fault) {
        return
            [fault](RealGame& g) { Break(g.Asset("data/GameRealKey_ClockCabinet.json"), fault); };
    };
    const std::vector<Case> cases = {
        {"bad JSON", scene(Fault::Cut), "scenes/Bedroom.scene.json"},
        {"empty", scene(Fault::Empty), "scenes/Bedroom.scene.json"},
        {"random bytes", scene(Fault::Random), "scenes/Bedroom.scene.json"},
        {"1e400", scene(Fault::HugeNumber), "scenes/Bedroom.scene.json"},
        {"unknown component", edit("\"SpriteRenderer\"", "\"NoSuchComponent\""), "NoSuchComponent"},
        {"wrong field", edit("\"sortingOrder\"", "\"sortingOrdr\""), "sortingOrdr"},
        {"a position of 1e300", edit("\"position\": [", "\"position\": [1e300, "), "out of range"},
        {"data asset missing", dataAsset(Fault::Missing), "data/GameRealKey_ClockCabinet.json"},
        {"data asset cut", dataAsset(Fault::Cut), "data/GameRealKey_ClockCabinet.json"},
        {"data asset random", dataAsset(Fault::Random), "data/GameRealKey_ClockCabinet.json"},
        {"data asset a folder", dataAsset(Fault::Folder), "data/GameRealKey_ClockCabinet.json"},
        {"data asset endless", dataAsset(Fault::Endless), "data/GameRealKey_ClockCabinet.json"},
        {"data asset 1e400", dataAsset(Fault::LongNumber), "data/GameRealKey_ClockCabinet.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealGame g;
        // The save of a new game, standing in the bedroom as a later one would.
        const std::string saved = SaveStandingIn(g, "Bedroom");
        ASSERT_FALSE(saved.empty());
        const std::string first = TransitionManager::Instance()->startScene;
        // The first game really stands in the start scene, and only the text in `saved` says
        // Bedroom.
        ASSERT_EQ(g.ActiveName(), first);

        // The scene file breaks while the game runs; a fresh engine reads it anew.
        c.breakIt(g);
        g.game.reset();  // (a game that ends saves: the edited save goes in after)
        std::ofstream(g.SaveFile()) << saved;
        ASSERT_TRUE(g.Boot());
        // Capturing begins after Boot, so the counts below cover what Continue does and not the
        // lines of start-up.
        platform::LogCapture log;
        g.TapAndSettle({960, 495});  // 继续
        EXPECT_EQ(g.ActiveName(), "Menu");
        EXPECT_TRUE(g.Shown("Menu", "MenuCanvas/SceneRefusedNotice"));
        EXPECT_EQ(LinesNaming(log, c.logged), 1u);
        EXPECT_EQ(LinesNaming(log, "Entered scene \"Bedroom\""), 0u);
        EXPECT_EQ(LinesNaming(log, "Refused scene \"Bedroom\"; back in the menu"), 1u);
        // Equality of the whole text shows that neither the attempt to enter the room nor the way
        // back to the menu has written a save.
        EXPECT_EQ(g.SaveText(), saved);
        // The menu still works: 新游戏 (asked over the save, 确定) leads into the first scene.
        g.TapAndSettle({960, 345});
        g.TapAndSettle({810, 610});
        // This needs a start scene other than the Bedroom, whose scene or data file is still
        // broken at this point.
        EXPECT_EQ(g.ActiveName(), first);
    }
}

TEST(HostileInput, AnUnknownSceneOrAFolderOrFifoForASceneFileEndsInTheMenuToo) {
    // Only regular files are scenes: a folder or FIFO of that name is an unknown scene.
    for (Fault fault : {Fault::Missing, Fault::Folder, Fault::Fifo}) {
        SCOPED_TRACE(Name(fault));
        RealGame g;
        Break(g.Asset("scenes/Flower_main.scene.json"), fault);
        ASSERT_TRUE(g.Boot());
        platform::LogCapture log;
        // Started directly instead of through Continue, so no save has a part in the result.
        TransitionManager::Instance()->Transition("Menu", "Flower_main");
        // The limit of 600 frames turns a transition that never ends into failed checks below
        // instead of a test that hangs.
        for (int i = 0; i < 600 && TransitionManager::Instance()->IsTransitionRunning(); ++i)
            g.game->Step();
        EXPECT_EQ(g.ActiveName(), "Menu");
        EXPECT_TRUE(g.Shown("Menu", "MenuCanvas/SceneRefusedNotice"));
        EXPECT_EQ(LinesNaming(log, "unknown scene \"Flower_main\""), 1u);
    }
}

TEST(HostileInput, ASaveThatCannotBeReadNeitherCrashesNorBlocksContinue) {
    for (Fault fault : {Fault::HugeNumber, Fault::LongNumber, Fault::Folder, Fault::Fifo,
                        Fault::Endless, Fault::Random, Fault::Empty}) {
        SCOPED_TRACE(Name(fault));
        RealGame g;
        Break(g.SaveFile(), fault);
        // The text that Break writes for this fault has the number in a field of no meaning to a
        // save. This one puts it where the game week is read, so the fault sits in a value the
        // game wants.
        if (fault == Fault::HugeNumber)
            std::ofstream(g.SaveFile()) << R"({ "GameManager": { "gameWeek": 1e400 } })";
        ASSERT_TRUE(g.Boot());
        platform::LogCapture log;
        g.TapAndSettle({960, 495});  // 继续
        // Still the menu (loaded beside the persistent scene, as at start-up), saying why.
        EXPECT_NE(g.Engine().GetScene("Menu"), nullptr);
        // The damage has to be noticed before a transition starts, because by then the menu would
        // already be on its way out.
        EXPECT_FALSE(TransitionManager::Instance()->IsTransitionRunning());
        EXPECT_TRUE(g.Shown("Menu", "MenuCanvas/DamagedNotice"));
        EXPECT_EQ(LinesNaming(log, "is damaged"), 1u);
        // Set aside, so the next Continue does not meet it again.
        EXPECT_TRUE(fs::exists(fs::symlink_status(g.SaveFile().string() + ".damaged")));
        // symlink_status looks at the entry itself and does not follow it. For the endless stream,
        // the link must have moved to the new name, whatever becomes of its target.
        EXPECT_FALSE(fs::exists(fs::symlink_status(g.SaveFile())));
    }
}

// These saves are readable, unlike the damaged ones: what stops them is the scene they name. So
// the menu must neither set them aside nor show the damage notice, and has a separate notice for
// each reason.
TEST(HostileInput, ASaveThatCannotBeContinuedDimsContinueAndATapSaysWhyLeavingTheSave) {
    struct Case {
        const char* what;
        const char* scene;       // the saved scene
        const char* removeFile;  // a scene file gone from the install, or null
        const char* notice;
        const char* text;
    };
    const Case cases[] = {
        {"finished story", "Lab_CG3", nullptr, "MenuCanvas/FinishedNotice", "故事已经结束"},
        {"room file missing", "Flower_main", "scenes/Flower_main.scene.json",
         "MenuCanvas/RoomMissingNotice", "存档所在的房间无法载入，无法继续"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealGame g;
        const std::string saved = SaveStandingIn(g, c.scene);
        ASSERT_FALSE(saved.empty());
        // The game has to end before the edited save is written, since ending it saves and would
        // overwrite the edit.
        g.game.reset();
        std::ofstream(g.SaveFile()) << saved;
        // Only the second case loses a file. Lab_CG3 keeps its scene file, so there the refusal
        // cannot come from a missing room.
        if (c.removeFile) fs::remove(g.Asset(c.removeFile));
        ASSERT_TRUE(g.Boot());
        platform::Scene* menu = g.Engine().GetScene("Menu");
        ASSERT_TRUE(menu);
        auto* label = menu->Find("MenuCanvas/ContinueButton/Label")->GetComponent<platform::Text>();
        auto* other = menu->Find("MenuCanvas/NewGameButton/Label")->GetComponent<platform::Text>();
        // Compares the red channel of the two labels only. It asks that Continue be darker than
        // New Game, and leaves the exact colours free.
        EXPECT_LT(label->color.r, other->color.r) << "继续 looks available";
        platform::LogCapture log;
        // Emptied right before the tap, so the empty list expected below proves that the tap
        // itself played nothing and changed no music.
        g.game->Audio().Clear();
        g.TapAndSettle({960, 495});  // 继续
        EXPECT_TRUE(g.Shown("Menu", c.notice));
        EXPECT_NE(menu->Find(c.notice)->GetComponent<platform::Text>()->GetText().find(c.text),
                  std::string::npos);
        EXPECT_FALSE(g.Shown("Menu", "MenuCanvas/DamagedNotice"));
        EXPECT_EQ(g.ActiveName(), "Persistent");  // still the menu, no transition
        EXPECT_EQ(g.game->Audio().Calls(), std::vector<std::string>{});
        // Kept exactly, not set aside: it is good once the room's file is back.
        EXPECT_EQ(g.SaveText(), saved);
        EXPECT_FALSE(fs::exists(g.SaveFile().string() + ".damaged"));
    }
}

TEST(HostileInput, AMissingRoomFileRefusesThatRoomOnly) {
    RealGame g;
    fs::remove(g.Asset("scenes/Lab_Main.scene.json"));
    // Unlike in the tests above, capturing starts before Boot, so that a line logged during
    // start-up about the missing room is counted.
    platform::LogCapture log;
    ASSERT_TRUE(g.Boot());
    // A new game still plays: its saves name the room and the bar shows.
    g.TapAndSettle({960, 345});
    const std::string first = TransitionManager::Instance()->startScene;
    ASSERT_EQ(g.ActiveName(), first);
    EXPECT_TRUE(g.Shown("Persistent", "InventoryCanvas/Bar"));
    EXPECT_NE(g.SaveText().find("\"currentScene\": \"" + first + "\""), std::string::npos);
    EXPECT_EQ(LinesNaming(log, "story scene \"Lab_Main\" has no scene file"), 1u);
    // The way into the missing room ends in the menu with its notice.
    TransitionManager::Instance()->Transition(first, "Lab_Main");
    for (int i = 0; i < 600 && TransitionManager::Instance()->IsTransitionRunning(); ++i)
        g.game->Step();
    EXPECT_EQ(g.ActiveName(), "Menu");
    EXPECT_TRUE(g.Shown("Menu", "MenuCanvas/SceneRefusedNotice"));
}

TEST(HostileInput, AMenuSceneThatCannotLoadEndsTheRunWithAFailure) {
    for (Fault fault : {Fault::Missing, Fault::Cut, Fault::Random}) {
        SCOPED_TRACE(Name(fault));
        RealGame g;
        Break(g.Asset("scenes/Menu.scene.json"), fault);
        platform::LogCapture log;
        // Boot still succeeds here. The failure shows only as a request to quit with exit status
        // 1, as there is no menu left to bring the player back to.
        ASSERT_TRUE(g.Boot());
        g.game->Step(3);
        EXPECT_TRUE(g.Engine().QuitRequested());
        EXPECT_EQ(g.Engine().ExitStatus(), 1);
        EXPECT_EQ(LinesNaming(log, "The menu scene \"Menu\" cannot be loaded"), 1u);
    }
}

TEST(HostileInput, ASaveThatFailsTellsThePlayerWhyForAFewSeconds) {
    struct Case {
        const char* what;
        std::function<void(RealGame&)> breakIt;
        bool savingOff;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"the folder cannot be made",
         [](RealGame& g) {
             // A plain file takes the name of the save folder, so the folder can be neither used
             // nor created again.
             fs::remove_all(g.SaveFile().parent_path());
             std::ofstream(g.SaveFile().parent_path()) << "in the way";
         },
         false, "进度未能保存：存档文件夹无法写入"},
        {"the disk is full",
         [](RealGame& g) {
             fs::create_directories(g.SaveFile().parent_path());
             // Each write to /dev/full fails with "no space left". The link stands at the save's
             // name plus ".tmp", so the case works only while Save writes through that temporary
             // name.
             fs::create_symlink("/dev/full", g.SaveFile().string() + ".tmp");
         },
         false, "进度未能保存：存储空间已满"},
        {"no writable folder", [](RealGame&) {}, true, "进度未能保存：没有可写的存档文件夹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RealGame g;
        g.Boot({.saving = !c.savingOff});
        EXPECT_FALSE(g.Shown("Persistent", "NoticeCanvas/SaveFailedNotice"));
        g.TapAndSettle({960, 345});                                            // 新游戏
        EXPECT_EQ(g.ActiveName(), TransitionManager::Instance()->startScene);  // the game plays on
        // Broken only once the new game has reached its first scene, so in the first two cases it
        // is the explicit Save below that fails and not the one made on the way in.
        c.breakIt(g);
        SaveLoadManager::Instance()->Save();
        // One frame passes between the failed save and the check, which gives the notice the
        // chance to appear.
        g.game->Step();
        EXPECT_TRUE(SaveLoadManager::Instance()->LastSaveFailed());
        EXPECT_TRUE(g.Shown("Persistent", "NoticeCanvas/SaveFailedNotice"));
        EXPECT_EQ(g.Engine()
                      .GetScene("Persistent")
                      ->Find("NoticeCanvas/SaveFailedNotice/Text")
                      ->GetComponent<platform::Text>()
                      ->GetText(),
                  c.text);
        g.game->RunFor(6);
        EXPECT_FALSE(g.Shown("Persistent", "NoticeCanvas/SaveFailedNotice"));
    }
}

TEST(HostileInput, ASaveFolderThatCannotBeMadeIsNamedAsTheCause) {
    RealGame g;
    // A file where the SAVE folder should be: its folder cannot be made.
    std::ofstream(fs::path(g.data.Path()) / "SAVE") << "in the way";
    ASSERT_TRUE(g.Boot());
    platform::LogCapture log;
    g.TapAndSettle({960, 345});
    EXPECT_EQ(g.ActiveName(), TransitionManager::Instance()->startScene);  // the game plays on
    // The count must be exactly one: a second line would mean that the same failure is reported
    // again. It is an ASSERT because the cause checked next has no meaning without it.
    ASSERT_EQ(LinesNaming(log, "Save failed"), 1u);
    EXPECT_EQ(LinesNaming(log, "cannot create folder " + g.data.Path() + "/SAVE/"), 1u);
}

}  // namespace
