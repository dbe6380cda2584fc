// The code locks: a press at a time against the code of the current stage,
// the masked input on the screen label, the opening and what follows it.
#include <gtest/gtest.h>

#include "game/comfort/GameSettings.h"
#include "game/puzzles/CodeLock.h"
#include "tests/game/puzzles/PuzzleFixture.h"

namespace {

using puzzletest::Game;

struct Step {
    int digit;
    std::string screen;
    std::string hint;
    std::string logged;  // "Correct!", "Wrong!" or ""
    std::size_t passes;
};

// `solvedSound`: the lock's own sound, heard with each passed game ("" none given).
void Play(Game& g, const std::vector<Step>& steps, const std::string& what,
          const std::string& solvedSound = "") {
    invtest::BusLog bus;
    std::size_t passesBefore = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const std::string at =
            what + " press " + std::to_string(i) + " (" + std::to_string(s.digit) + ")";
        platform::LogCapture log;
        g.game->Audio().Clear();
        g.TapPiece(s.digit);
        EXPECT_TRUE(log.Contains("Button " + std::to_string(s.digit) + " is pressed")) << at;
        EXPECT_EQ(g.Sounds("sound_keypress"), 1u) << at;
        EXPECT_EQ(g.Label("Canvas/Screen"), s.screen) << at;
        EXPECT_EQ(g.Label("Canvas/Hint"), s.hint) << at;
        EXPECT_EQ(log.Contains("Correct!"), s.logged == "Correct!") << at;
        EXPECT_EQ(log.Contains("Wrong!"), s.logged == "Wrong!") << at;
        EXPECT_EQ(bus.Starting("pass").size(), s.passes) << at;
        EXPECT_EQ(g.Shown("Reward"), s.passes > 0) << at;
        // The ending's sounds come with each passed game: the chime and the lock's own.
        EXPECT_EQ(g.Sounds("sound_combine"), s.passes - passesBefore) << at;
        if (!solvedSound.empty()) {
            EXPECT_EQ(g.Sounds(solvedSound), s.passes - passesBefore) << at;
        }
        passesBefore = s.passes;
    }
}

TEST(CodeLock, StagesShortWrongRightLastAndAfterOpen) {
    // The registered names with their own assets, and plain locks placed by scene
    // data alone: they take any puzzle asset, a board's too.
    const std::vector<std::pair<std::string, std::string>> locks = {
        {"CorrectSequentialInputPuzzleGlass", "GameGlass_SQ"},
        {"CorrectSequentialInputPuzzleSuit", "GameSuit_SQ"},
        {"CorrectSequentialInputPuzzleSnake", "GameSnake_SQ"},
        {"CodeLock", "PuzzleGameData"},
        {"CodeLock", "GameBox_SQ"},
    };
    for (const auto& [type, asset] : locks) {
        Game g;
        g.Play(puzzletest::Lock(type, R"(["1234", "56"])", R"(["第一段", "第二段", "多余"])",
                                R"(, "solvedSound": "Music/SE/sound_glass", "gameData": "data/)" +
                                    asset + R"(.json")"));
        // The first stage's hint; the screen keeps its authored text until judged.
        EXPECT_EQ(g.Label("Canvas/Hint"), "第一段") << type;
        Play(g,
             {
                 {1, "密码 *", "第一段", "", 0},
                 {2, "密码 **", "第一段", "", 0},
                 {3, "密码 ***", "第一段", "", 0},
                 // The press that completes a wrong code clears the input, its "*" too,
                 // and says so on the screen until the next press.
                 {5, "错误", "第一段", "Wrong!", 0},
                 {1, "*", "第一段", "", 0},
                 {2, "**", "第一段", "", 0},
                 {3, "***", "第一段", "", 0},
                 // Right: cleared, and the next stage's hint at the same press.
                 {4, "", "第二段", "Correct!", 0},
                 {5, "*", "第二段", "", 0},
                 {6, "正确 Opened!", "", "Correct!", 1},
                 // Open: every press runs the ending again.
                 {7, "正确 Opened!", "", "", 2},
             },
             type, "sound_glass");
    }
}

TEST(CodeLock, TwoEqualStagesAreEachEnteredInFull) {
    Game g;
    g.Play(puzzletest::Lock("CorrectSequentialInputPuzzleGlass", R"(["42", "42"])",
                            R"(["一", "二"])", R"(, "gameData": "data/GameGlass_SQ.json")"));
    Play(g,
         {
             {4, "密码 *", "一", "", 0},
             {2, "", "二", "Correct!", 0},
             {4, "*", "二", "", 0},
             {2, "正确 Opened!", "", "Correct!", 1},
         },
         "equal stages");
}

// What the shipped locks add: the code's places, a wrong entry that is said,
// and an OnFinish that ends the keypad, so an opened lock acts once.
TEST(CodeLock, PlacesAWrongEntryFlashedAndAnOpenedLockThatTakesNoMorePresses) {
    const std::string type = "CorrectSequentialInputPuzzleGlass";
    std::string lock =
        puzzletest::Lock(type, R"(["1234", "56"])", R"(["一", "二"])",
                         R"(, "gameData": "data/GameGlass_SQ.json", "placesText": "Places",
            "wrongSound": "Music/SE/sound_electric")");
    const std::string reward = R"("method": "SetActive", "arg": true })";
    lock.replace(lock.find(reward), reward.size(),
                 reward + R"(, { "object": "Lock", "component": ")" + type +
                     R"(", "method": "StopInput" })");
    Game g;
    g.Play(lock + R"(, { "name": "Places", "components": [
        { "type": "UiRect", "size": [400, 60], "raycastTarget": false }, { "type": "Text" } ] })");
    auto screen = [&] { return g.Get<platform::Text>("Canvas/Screen"); };
    const platform::Color authored = screen()->color;
    EXPECT_EQ(g.Label("Places"), "_ _ _ _");
    for (int digit : {1, 2, 3}) g.TapPiece(digit);
    EXPECT_EQ(g.Sounds("sound_electric"), 0u);
    g.TapPiece(5);  // wrong
    EXPECT_EQ(g.Sounds("sound_electric"), 1u);
    EXPECT_EQ(g.Label("Canvas/Screen"), "错误");
    EXPECT_NE(screen()->color.g, authored.g);
    g.game->RunFor(0.6);
    EXPECT_EQ(g.Label("Canvas/Screen"), "");
    EXPECT_EQ(screen()->color.g, authored.g);
    // A press during the flash starts the next entry on a clean screen.
    for (int digit : {1, 2, 3}) g.TapPiece(digit);
    g.TapPiece(9);
    g.TapPiece(1);
    EXPECT_EQ(g.Label("Canvas/Screen"), "*");
    EXPECT_EQ(screen()->color.g, authored.g);
    for (int digit : {2, 3, 4}) g.TapPiece(digit);
    EXPECT_EQ(g.Label("Places"), "_ _");
    invtest::BusLog bus;
    g.TapPiece(5);
    g.TapPiece(6);
    EXPECT_EQ(bus.Starting("pass").size(), 1u);
    EXPECT_EQ(g.Label("Places"), "");
    g.game->Audio().Clear();
    g.TapPiece(7);  // opened: nothing more
    EXPECT_EQ(bus.Starting("pass").size(), 1u);
    EXPECT_TRUE(g.game->Audio().Calls().empty());
    EXPECT_EQ(g.Label("Canvas/Screen"), "正确 Opened!");
}

// With less motion a wrong entry's 错误 does not blink off: it stays, red,
// until the next press starts the next entry on a clean screen.
TEST(CodeLock, WithLessMotionAWrongEntryIsSaidWithoutAFlash) {
    Game g;
    g.Play(puzzletest::Lock("CodeLock", R"(["12"])", R"(["一"])",
                            R"(, "gameData": "data/PuzzleGameData.json")") +
           R"(, { "name": "Settings", "components": [ { "type": "GameSettings" } ] })");
    ASSERT_TRUE(GameSettings::instance.Get());
    GameSettings::instance.Get()->SetLessMotion(true);
    auto screen = [&] { return g.Get<platform::Text>("Canvas/Screen"); };
    const platform::Color authored = screen()->color;
    g.TapPiece(1);
    g.TapPiece(3);
    g.game->RunFor(2);
    EXPECT_EQ(g.Label("Canvas/Screen"), "错误");
    EXPECT_NE(screen()->color.g, authored.g);
    g.TapPiece(1);
    EXPECT_EQ(g.Label("Canvas/Screen"), "*");
    EXPECT_EQ(screen()->color.g, authored.g);
}

TEST(CodeLock, TheClockLockWaitsForItsManager) {
    const std::string lock =
        puzzletest::Lock("CorrectSequentialInputPuzzle", R"(["7"])", R"(["钟"])",
                         R"(, "gameData": "data/GameClocklock_SQ.json")");
    for (bool withManager : {false, true}) {
        Game g;
        g.Play(lock + (withManager ? R"(, { "name": "Manager", "components": [
                 { "type": "CorrectSequentialManager", "correctSequentialInputPuzzle": "Lock" } ] })"
                                   : ""));
        invtest::BusLog bus;
        g.TapPiece(7);
        EXPECT_EQ(g.Label("Canvas/Hint"), withManager ? "" : "提示") << withManager;
        EXPECT_EQ(bus.Starting("pass").size(), withManager ? 1u : 0u) << withManager;
    }
}

}  // namespace
