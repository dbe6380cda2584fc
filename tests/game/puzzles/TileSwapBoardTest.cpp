// The tile-swap boards: the pair of taps and the swap, the judging of the
// spelled board, the endings of the three boards and the box's start and save.
#include <gtest/gtest.h>

#include "game/core/EventHandler.h"
#include "game/puzzles/JigSawPuzzle.h"
#include "game/puzzles/JigSawPuzzleBox.h"
#include "tests/game/puzzles/PuzzleFixture.h"

namespace {

using puzzletest::Game;
using puzzletest::PieceAt;
using namespace Corvane::Latchwork;

const std::string ColorData = R"(, "gameData": "data/GameColor_SQ.json")";

// The names of the board's children in sibling order, and of its list entries.
std::vector<std::string> Children(Game& g) {
    std::vector<std::string> names;
    auto* board = g.Find("Board");
    for (std::size_t i = 0; i < board->ChildCount(); ++i) names.push_back(board->Child(i)->Name());
    return names;
}
// Where a tile stands now, in reference coordinates.
platform::Vector2 Place(Game& g, const std::string& tile) {
    const auto at = g.Find("Board/" + tile)->Position();
    return {at.x, at.y};
}

std::vector<std::string> Listed(Game& g) {
    std::vector<std::string> names;
    for (const auto& tile : g.Get<TileSwapBoard>("Board")->tiles)
        names.push_back(tile->Object().Name());
    return names;
}

TEST(TileSwapBoard, TwoTapsSwapPlacesListAndSiblingOrderTheSameTileTwiceMovesNothing) {
    Game g;
    g.Play(puzzletest::Board("JigSawPuzzleColor", {1, 2, 3}, "213", ColorData));
    invtest::BusLog bus;
    platform::LogCapture log;
    g.game->Audio().Clear();

    // First tap of a pair: recorded, nothing moves, no sound.
    g.TapPiece(0);
    EXPECT_TRUE(log.Contains("Tile0 is pressed"));
    EXPECT_EQ(Listed(g), (std::vector<std::string>{"Tile0", "Tile1", "Tile2"}));
    EXPECT_EQ(g.Sounds("sound_puzzlepress"), 0u);

    // Second tap: the two tiles trade places; list index and sibling index still agree.
    g.TapPiece(2);
    EXPECT_EQ(Listed(g), (std::vector<std::string>{"Tile2", "Tile1", "Tile0"}));
    EXPECT_EQ(Children(g), Listed(g));
    EXPECT_EQ(Place(g, "Tile2"), PieceAt(0));
    EXPECT_EQ(Place(g, "Tile0"), PieceAt(2));
    EXPECT_EQ(g.Sounds("sound_puzzlepress"), 1u);

    // The same tile twice: a swap with itself, the sound, nothing moves.
    g.TapPiece(1);
    g.TapPiece(1);
    EXPECT_EQ(Listed(g), (std::vector<std::string>{"Tile2", "Tile1", "Tile0"}));
    EXPECT_EQ(Place(g, "Tile1"), PieceAt(1));
    EXPECT_EQ(g.Sounds("sound_puzzlepress"), 2u);

    // The next pair starts afresh: tiles now at places 0 and 1 swap.
    g.TapPiece(0);
    g.TapPiece(1);
    EXPECT_EQ(Listed(g), (std::vector<std::string>{"Tile1", "Tile2", "Tile0"}));
    EXPECT_EQ(Children(g), Listed(g));
    // Places 0 and 1 lie on the two rows: each tile moved across and up or down.
    EXPECT_EQ(Place(g, "Tile1"), PieceAt(0));
    EXPECT_EQ(Place(g, "Tile2"), PieceAt(1));
    EXPECT_TRUE(bus.Starting("pass").empty());
}

TEST(TileSwapBoard, TheSpelledValuesAreJudgedAfterEveryTapAndTheEndingRunsOnce) {
    struct Case {
        std::vector<int> values;
        std::string correct;
        std::vector<int> taps;  // piece places
        int solvedAtTap;        // 1-based
    };
    const std::vector<Case> cases = {
        // Already solved at the start: found at the first tap, not before.
        {{4, 5, 6}, "456", {0, 1}, 1},
        // Joined without separators: 1|12 and 11|2 both spell "112".
        {{1, 12}, "112", {0}, 1},
        {{2, 11}, "112", {0, 1}, 2},
        // Equal values stand in either order.
        {{7, 3, 7}, "737", {0, 2}, 1},
        {{3, 7, 7}, "737", {0, 1}, 2},
    };
    // The colour board's registered name, and a plain board placed by scene data
    // alone: it takes any puzzle asset, a lock's too.
    const std::vector<std::pair<std::string, std::string>> boards = {
        {"JigSawPuzzleColor", ColorData},
        {"TileSwapBoard", R"(, "gameData": "data/GameGlass_SQ.json")"},
    };
    for (const auto& [type, data] : boards)
        for (const Case& c : cases) {
            const std::string what =
                type + " " + c.correct + " from " + std::to_string(c.values.front());
            Game g;
            g.Play(puzzletest::Board(type, c.values, c.correct, data));
            invtest::BusLog bus;
            platform::LogCapture log;
            EXPECT_TRUE(g.Shown("Canvas/Hint")) << what;
            EXPECT_FALSE(g.Shown("Reward")) << what;
            for (std::size_t t = 0; t < c.taps.size(); ++t) {
                g.TapPiece(c.taps[t]);
                const bool solved = static_cast<int>(t) + 1 >= c.solvedAtTap;
                EXPECT_EQ(g.Shown("Reward"), solved) << what << " tap " << t;
                EXPECT_EQ(g.Shown("Canvas/Unlock"), solved) << what << " tap " << t;
                EXPECT_EQ(g.Shown("Canvas/Hint"), !solved) << what << " tap " << t;
            }
            EXPECT_EQ(bus.Starting("pass"), (std::vector<std::string>{"pass Flower_main"})) << what;
            // A solved board takes no more taps: no second ending, nothing moves.
            g.game->Audio().Clear();
            const auto before = Listed(g);
            for (int place : {0, 1, 1}) g.TapPiece(place);
            EXPECT_EQ(bus.Starting("pass").size(), 1u) << what;
            EXPECT_EQ(log.Count("Lock Unlocked!"), 1u) << what;
            EXPECT_EQ(Listed(g), before) << what;
            EXPECT_EQ(g.Sounds("sound_combine") + g.Sounds("sound_puzzlepress"), 0u) << what;
        }
}

TEST(JigSawPuzzle, StartsFromItsManagerAndSetGameWeeekDataKeepsTheGameForAWeekWithoutData) {
    Game g;
    g.assets.Write("data/GameBookS_Week2.json",
                   R"({ "type": "GameBookS_SQ", "gameName": "Bedroom" })");
    g.Play(
        puzzletest::Board("JigSawPuzzle", {2, 1}, "12",
                          R"(, "gameData": "data/GameBookS_SQ.json",
                                "gameDataArray": [ "data/GameBookS_SQ.json", "data/GameBookS_Week2.json" ])") +
        R"(, { "name": "Manager", "components": [ { "type": "JigSawManager", "JigSawPuzzle": "Board" } ] })");
    auto* board = g.Get<JigSawPuzzle>("Board");
    struct Case {
        int week;
        std::string gameName;
        bool logged;
    };
    for (const Case& c : {Case{1, "Bedroom", false}, Case{2, "Bedroom", true},
                          Case{-1, "Bedroom", true}, Case{0, "Flower_main", false}}) {
        platform::LogCapture log;
        board->SetGameWeeekData(c.week);
        EXPECT_EQ(board->gameData->gameName, c.gameName) << c.week;
        EXPECT_EQ(log.Contains("SetGameWeeekData: no book data for week " + std::to_string(c.week)),
                  c.logged)
            << c.week;
    }
    board->SetGameWeeekData(1);
    invtest::BusLog bus;
    g.TapPiece(0);
    g.TapPiece(1);
    EXPECT_EQ(bus.Starting("pass"), (std::vector<std::string>{"pass Bedroom"}));
}

TEST(JigSawPuzzleBox, StartsAtEachLoadUntilOverTapsStillPairAndTheSolvedBoxIsSaved) {
    const std::string box =
        R"(, "gameData": "data/GameBox_SQ.json", "solvedSound": "Music/SE/sound_electric")";
    for (bool over : {false, true}) {
        Game g;
        g.Play(puzzletest::Board("JigSawPuzzleBox", {2, 1}, "12",
                                 box + (over ? R"(, "isover": true)" : "")));
        // Over at the load: not started, OnFinish raised instead, and silent.
        EXPECT_EQ(g.Shown("Reward"), over) << over;
        EXPECT_EQ(g.Sounds("sound_electric") + g.Sounds("sound_combine"), 0u) << over;
        if (over) {
            invtest::BusLog bus;
            g.TapPiece(0);
            g.TapPiece(1);
            EXPECT_EQ(Place(g, "Tile0"), PieceAt(0));
            EXPECT_TRUE(bus.Starting("pass").empty());
            continue;
        }
        // Another load event while not over starts it again; a tap still counts once,
        // so two taps make a pair rather than two self-pairs.
        EventHandler::CallAfterSceneLoadedEvent();
        EXPECT_EQ(g.Get<platform::Text>("Canvas/Hint")->Object().ActiveSelf(), true);
        invtest::BusLog bus;
        g.TapPiece(0);
        g.TapPiece(1);
        EXPECT_EQ(bus.Starting("pass"), (std::vector<std::string>{"pass Flower_main"}));
        EXPECT_TRUE(g.Get<JigSawPuzzleBox>("Board")->isover);
        EXPECT_TRUE(g.Shown("Reward"));
        EXPECT_EQ(g.Sounds("sound_electric"), 1u);
        // A later load of the solved box shows it solved without its sound.
        EventHandler::CallAfterSceneLoadedEvent();
        EXPECT_EQ(g.Sounds("sound_electric"), 1u);
        // Saved at once, with the passed game.
        ASSERT_TRUE(g.HasSave());
        EXPECT_EQ(g.SaveJson()["GameManager"]["miniGameStateDict"]["Flower_main"], true);
    }
}

}  // namespace
