// The pieces and what surrounds the puzzles: a tap reaching stacked pieces,
// callbacks that outlive their puzzle, the load checks of boards and locks,
// the book asset and the shelf's ending.
#include <gtest/gtest.h>

#include "game/puzzles/BookShelfOnfinish.h"
#include "game/puzzles/GameBookS_SQ.h"
#include "game/puzzles/InteractableObject.h"
#include "game/puzzles/Puzzles.h"
#include "tests/game/puzzles/PuzzleFixture.h"

namespace {

using puzzletest::Game;
using puzzletest::PieceAt;
using namespace Corvane::Latchwork;

TEST(Pieces, HoldTheirValueFromTheFirstFrameAndDoNothingUntilAPuzzleStarts) {
    Game g;
    g.Play(puzzletest::Piece("PositionController", "Loose", 0, 8));
    auto* piece = g.Get<InteractableObject>("Loose");
    EXPECT_EQ(piece->ObjectValue(), 8);
    piece->OnValueChanged(3);  // does nothing, for any number
    EXPECT_EQ(piece->ObjectValue(), 8);
    platform::LogCapture log;
    g.game->Audio().Clear();
    g.TapPiece(0);  // no puzzle has attached: the tap does nothing
    EXPECT_FALSE(log.Contains("is pressed"));
    EXPECT_TRUE(g.game->Audio().Calls().empty());
    EXPECT_EQ(piece->ObjectValue(), 8);

    auto& fresh = g.Find("Loose")->AddComponent<SequencialInputController>();
    EXPECT_EQ(fresh.ObjectValue(), 0);  // before its first frame
}

TEST(Pieces, ATapReachesBothStackedPiecesAndADestroyedPuzzleLeavesNoCall) {
    // A lock button (value 5) lies on top of a board tile at the same place.
    std::string lock =
        puzzletest::Lock("CorrectSequentialInputPuzzleGlass", R"(["5"])", R"(["一"])",
                         R"(, "gameData": "data/GameGlass_SQ.json")", {5});
    Game g;
    g.Play(lock + R"(, { "name": "Board", "components": [ { "type": "JigSawPuzzleColor",
        "tiles": [ "Board/Tile0", "Board/Tile1" ], "unlockText": "Canvas/Screen", "hintText": "Canvas/Hint",
        "correctString": "90", "gameData": "data/GameColor_SQ.json" } ], "children": [ )" +
           puzzletest::Piece("PositionController", "Tile0", 0, 0) + ", " +
           puzzletest::Piece("PositionController", "Tile1", 1, 9) + " ] }");
    invtest::BusLog bus;
    platform::LogCapture log;
    g.TapPiece(0);
    EXPECT_TRUE(log.Contains("Button 5 is pressed"));
    EXPECT_TRUE(log.Contains("Tile0 is pressed"));
    EXPECT_EQ(bus.Starting("pass").size(), 1u);  // the lock opened

    // Both puzzles gone, their pieces still here: the callbacks call nothing.
    g.Get<Puzzles>("Lock")->Destroy();
    g.Get<Puzzles>("Board")->Destroy();
    g.game->Step();
    ASSERT_EQ(g.Get<Puzzles>("Lock"), nullptr);
    platform::LogCapture after;
    g.TapPiece(0);
    g.TapPiece(1);
    EXPECT_EQ(g.Get<InteractableObject>("Lock/B0")->OnValueReturn.Size(), 1u);
    EXPECT_FALSE(after.Contains("is pressed"));
    EXPECT_EQ(bus.Starting("pass").size(), 1u);
}

// A scene with one puzzle object whose data breaks what the puzzle supports.
struct BadCase {
    std::string what;
    std::string objects;
    std::string message;
};

TEST(PuzzleLoadChecks, DataThatBreaksALockOrABoardIsRefusedNamingTheObject) {
    const std::string glass = R"(, "gameData": "data/GameGlass_SQ.json")";
    const std::string color = R"(, "gameData": "data/GameColor_SQ.json")";
    const std::string lockType = "CorrectSequentialInputPuzzleGlass";
    std::string swapped = puzzletest::Board("JigSawPuzzleColor", {1, 2}, "12", color);
    // List the tiles against their sibling order.
    swapped.replace(swapped.find(R"("Board/Tile0", "Board/Tile1")"), 28,
                    R"("Board/Tile1", "Board/Tile0")");
    // A null in a list of pieces.
    std::string nullButton = puzzletest::Lock(lockType, R"(["1"])", R"(["一"])", glass, {1, 2});
    nullButton.replace(nullButton.find(R"("Lock/B1")"), 9, "null");
    std::string nullTile = puzzletest::Board("JigSawPuzzleColor", {1, 2}, "12", color);
    nullTile.replace(nullTile.find(R"("Board/Tile0")"), 13, "null");
    // Values that are parts of each other, with a code no order spells: a plain
    // search tries every order, this one refuses at once.
    std::vector<int> alike;
    std::string alikeCode;
    for (int i = 0; i < 15; ++i) alike.insert(alike.end(), {1, 11});
    alikeCode.assign(44, '1');
    alikeCode += "2";
    // Every value of one to four digits 1 and 2, and their code with its last digit
    // one no tile has: too many ways to try to tell within the bound.
    std::vector<int> manyWays;
    for (int length = 1; length <= 4; ++length)
        for (int bits = 0; bits < (1 << length); ++bits) {
            int value = 0;
            for (int d = 0; d < length; ++d) value = value * 10 + ((bits >> d) & 1) + 1;
            manyWays.push_back(value);
        }
    std::string manyWaysCode;
    for (auto v = manyWays.rbegin(); v != manyWays.rend(); ++v) manyWaysCode += std::to_string(*v);
    manyWaysCode.back() = '3';
    const std::vector<BadCase> cases = {
        {"null button", nullButton,
         "object \"Lock\": CorrectSequentialInputPuzzleGlass.buttons[1]: is null"},
        {"null tile", nullTile, "object \"Board\": JigSawPuzzleColor.tiles[0]: is null"},
        {"alike values, no order", puzzletest::Board("JigSawPuzzleColor", alike, alikeCode, color),
         "no order of the 30 tiles spells correctString"},
        {"too many ways to tell",
         puzzletest::Board("JigSawPuzzleColor", manyWays, manyWaysCode, color),
         "cannot tell within 50000 steps whether some order of the 30 tiles spells"},
        {"button of two digits",
         puzzletest::Lock(lockType, R"(["12"])", R"(["一"])", glass, {1, 12}),
         "object \"Lock\": CorrectSequentialInputPuzzleGlass: buttons[1] \"Lock/B1\" has value 12"},
        {"negative button", puzzletest::Lock(lockType, R"(["1"])", R"(["一"])", glass, {1, -1}),
         "has value -1"},
        {"no codes", puzzletest::Lock(lockType, "[]", "[]", glass), "answers is empty"},
        {"empty code", puzzletest::Lock(lockType, R"(["12", ""])", R"(["一", "二"])", glass),
         "answers[1] \"\" must be one or more digits"},
        {"fewer hints", puzzletest::Lock(lockType, R"(["12", "3"])", R"(["一"])", glass),
         "hints has 1 entries for 2 codes"},
        {"lock without data", puzzletest::Lock(lockType, R"(["1"])", R"(["一"])", ""),
         "no gameData"},
        // A registered name takes its own kind of asset only; the plain lock and board take any.
        {"glass lock with a board's asset",
         puzzletest::Lock(lockType, R"(["1"])", R"(["一"])", color),
         "object \"Lock\": CorrectSequentialInputPuzzleGlass: gameData \"data/GameColor_SQ.json\" "
         "is "
         "not a GameGlass_SQ"},
        {"colour board with a lock's asset",
         puzzletest::Board("JigSawPuzzleColor", {1, 2}, "12", glass),
         "gameData \"data/GameGlass_SQ.json\" is not a GameColor_SQ"},
        {"box with the plain asset",
         puzzletest::Board("JigSawPuzzleBox", {1, 2}, "12",
                           R"(, "gameData": "data/PuzzleGameData.json")"),
         "gameData \"data/PuzzleGameData.json\" is not a GameBox_SQ"},
        {"tiles out of order", swapped,
         "object \"Board\": JigSawPuzzleColor: tiles[0] \"Board/Tile1\" must be child 0"},
        {"too few tiles", puzzletest::Board("JigSawPuzzleColor", {1, 2}, "123", color),
         "no order of the 2 tiles spells correctString \"123\""},
        {"no order spells it", puzzletest::Board("JigSawPuzzleColor", {12, 3}, "132", color),
         "no order of the 2 tiles"},
    };
    for (const BadCase& c : cases) {
        Game g;
        g.Boot();
        g.assets.Write("scenes/Bedroom.scene.json", invtest::Scene(c.objects));
        platform::LogCapture log;
        EXPECT_EQ(g.Engine().LoadSceneNow("Bedroom"), nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.message))
            << c.what << ": " << (log.Lines().empty() ? "" : log.Lines().back());
    }
}

TEST(GameBookS_SQ, GetBookDetailsGivesTheFirstEntryOfTheNameOrNone) {
    GameBookS_SQ books;
    EXPECT_EQ(books.GetBookDetails(BookName::Bred), nullptr);
    books.bookDataList = {
        {BookName::Bgreen}, {BookName::None}, {BookName::Bred}, {BookName::Bgreen}};
    EXPECT_EQ(books.GetBookDetails(BookName::Bgreen), &books.bookDataList[0]);
    EXPECT_EQ(books.GetBookDetails(BookName::None), &books.bookDataList[1]);
    EXPECT_EQ(books.GetBookDetails(BookName::Bred), &books.bookDataList[2]);
    EXPECT_EQ(books.GetBookDetails(BookName::Bempty), nullptr);
}

TEST(BookShelfOnfinish, DisablesTheFirstFiveBooksItHasAndShowsTheRealBookRunTwiceTheSame) {
    for (int books : {7, 3}) {
        std::string children;
        for (int i = 0; i < books; ++i)
            children += std::string(i ? ", " : "") + R"({ "name": "Book)" + std::to_string(i) +
                        R"(", "components": [ { "type": "BoxCollider2D" } ] })";
        Game g;
        g.Play(
            R"({ "name": "Shelf", "components": [ { "type": "BookShelfOnfinish", "realbook": "RealBook" } ],
                   "children": [ )" +
            children + R"( ] }, { "name": "RealBook" })");
        EXPECT_FALSE(g.Shown("RealBook")) << books;
        for (int run = 0; run < 2; ++run) {
            g.Get<BookShelfOnfinish>("Shelf")->onbookfinish();
            EXPECT_TRUE(g.Shown("RealBook")) << books;
            for (int i = 0; i < books; ++i)
                EXPECT_EQ(g.Get<platform::BoxCollider2D>("Shelf/Book" + std::to_string(i))->enabled,
                          i >= 5)
                    << books << " book " << i;
        }
    }
}

}  // namespace
