/*
 * Runs a board on which pairs of taps exchange tiles until their values, joined in list order,
 * equal the solution. Describe binds the scene fields and refuses a board that cannot be solved,
 * using Speller to search for a winning order. StartGame hooks the tiles to OnTileTapped, which
 * notes one index per tap, lets Swap act once both are known, and then has Result compare the text
 * and end the game. Taps depend on a tile's list index and sibling index staying equal.
 */
#include "game/puzzles/TileSwapBoard.h"

#include <algorithm>
#include <set>
#include <utility>

#include "game/audio/SoundManager.h"
#include "game/core/Globals.h"
#include "game/puzzles/PuzzleGameData.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

namespace Corvane::Latchwork {

namespace {

// Whether some order of `values` (each written in decimal) spells `target`.
// Equal values are one entry with a count, and a place already found to lead
// nowhere with the same tiles left is not searched again; a search that still
// takes more than `MaxSteps` steps gives up (`gaveUp`).
class Speller {
public:
    static constexpr std::size_t MaxSteps = 50000;

    // Tiles 1, 12 and 1 become the values 1 and 12 with the counts 2 and 1, and need a target of 1
    // + 2 + 1 = 4 characters.
    Speller(const std::string& text, const std::vector<std::string>& all) : target(text) {
        std::size_t length = 0;
        for (const std::string& v : all) {
            length += v.size();
            auto it = std::find(values.begin(), values.end(), v);
            if (it == values.end()) {
                values.push_back(v);
                left.push_back(1);
            } else {
                ++left[static_cast<std::size_t>(it - values.begin())];
            }
        }
        // Every tile is used once, so the lengths must add up.
        lengthFits = length == target.size();
    }

    bool CanSpell() { return lengthFits && From(0); }
    bool GaveUp() const { return gaveUp; }

private:
    // Tries each value that fits at `at` and goes on behind it. For 1121 with tiles 1, 12, 1 it
    // first takes 1 and 1, finds that 12 does not fit the remaining 21, backs up one tile, and
    // succeeds with 1, 12, 1.
    bool From(std::size_t at) {
        if (at == target.size()) return true;  // the lengths add up: every tile is placed
        // The count runs over the whole search, not one branch, so false together with `gaveUp`
        // means undecided, not impossible.
        if (++steps > MaxSteps) {
            gaveUp = true;
            return false;
        }
        // The counts belong to the key because one offset can be reached with different tiles
        // left: 112 may be one tile or a 1 and a 12.
        if (deadEnds.count({at, left})) return false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (left[i] == 0 || target.compare(at, values[i].size(), values[i]) != 0) continue;
            --left[i];
            const bool spelled = From(at + values[i].size());
            // Put back before any exit, so that the key stored below has the same counts as the
            // one looked up above.
            ++left[i];
            if (spelled) return true;
            // A branch cut short proves nothing, so leave before this place is recorded as a dead
            // end.
            if (gaveUp) return false;
        }
        deadEnds.insert({at, left});
        return false;
    }

    // Held by reference: the text must outlive the Speller.
    const std::string& target;
    std::vector<std::string> values;
    std::vector<int> left;
    bool lengthFits = false;
    std::set<std::pair<std::size_t, std::vector<int>>> deadEnds;
    std::size_t steps = 0;
    bool gaveUp = false;
};

}  // namespace

void TileSwapBoard::Describe(platform::TypeBuilder<TileSwapBoard>& t) {
    t.Field("tiles", &TileSwapBoard::tiles);
    t.Field("unlockText", &TileSwapBoard::unlockText);
    t.Field("hintText", &TileSwapBoard::hintText);
    t.Field("OnFinish", &TileSwapBoard::OnFinish);
    t.Field("solvedSound", &TileSwapBoard::solvedSound);
    t.Field("gameData", &TileSwapBoard::gameData);
    t.Field("correctString", &TileSwapBoard::correctString);
    t.Check([](const TileSwapBoard& board, platform::LoadContext& ctx) {
        if (!board.unlockText) ctx.Fail("no unlockText");
        if (!board.hintText) ctx.Fail("no hintText");
        if (!board.GameData()) ctx.Fail("no gameData");
        if (board.tiles.empty()) ctx.Fail("no tiles");
        // The steps below need at least one tile, as front() on an empty list is undefined.
        if (ctx.Failed()) return;
        const platform::SceneObject* parent = board.tiles.front()->Object().Parent();
        std::vector<std::string> values;
        for (std::size_t i = 0; i < board.tiles.size(); ++i) {
            const platform::SceneObject& tile = board.tiles[i]->Object();
            // A swap uses a tile's sibling index as its place in the list.
            if (tile.Parent() != parent || tile.SiblingIndex() != static_cast<int>(i)) {
                ctx.Fail("tiles[" + std::to_string(i) + "] \"" + tile.Path() + "\" must be child " +
                         std::to_string(i) +
                         " of the tiles' parent: the tiles are its first children, in order");
                return;
            }
            values.push_back(std::to_string(board.tiles[i]->AuthoredValue()));
        }
        Speller speller(board.correctString, values);
        if (speller.CanSpell()) return;
        if (speller.GaveUp())
            ctx.Fail("cannot tell within " + std::to_string(Speller::MaxSteps) +
                     " steps whether some order of the " + std::to_string(values.size()) +
                     " tiles spells correctString \"" + board.correctString +
                     "\": give the tiles values that are not parts of each other");
        else
            ctx.Fail("no order of the " + std::to_string(values.size()) +
                     " tiles spells correctString \"" + board.correctString + "\"");
    });
}

// AttachToPiece ignores a tile it already holds, so a second start adds no second callback. The
// text gathered here lasts until the first tap, when Result builds it afresh.
void TileSwapBoard::StartGame() {
    if (hintText) hintText->Object().SetActive(true);
    for (const auto& tile : tiles) {
        if (!tile) continue;
        resultString += std::to_string(tile->ObjectValue());
        AttachToPiece(*tile, &TileSwapBoard::OnTileTapped);
    }
}

// Tapping tile 2 and then tile 0 sets finalIndex to 2, where Swap still returns early, and then
// initialIndex to 0, where it exchanges them. Tapping one tile twice swaps it with itself, which
// changes nothing but ends the pair.
void TileSwapBoard::OnTileTapped(InteractableObject& tile) {
    if (solved) return;
    platform::Log::Write(tile.Object().Name() + " is pressed");
    isSelected = !isSelected;
    const int index = tile.Object().SiblingIndex();
    if (isSelected)
        finalIndex = index;
    else
        initialIndex = index;
    Swap();
    Result();
}

void TileSwapBoard::Swap() {
    if (initialIndex == -1 || finalIndex == -1) return;
    const auto count = static_cast<int>(tiles.size());
    // A tapped object whose sibling index lies beyond the list causes no exchange, but the pair is
    // still used up below.
    if (initialIndex < count && finalIndex < count && tiles[initialIndex] && tiles[finalIndex]) {
        tempObject = tiles[initialIndex];
        tiles[initialIndex] = tiles[finalIndex];
        tiles[finalIndex] = tempObject;

        // The list has already changed: `first` is the tile that now belongs at initialIndex but
        // still stands at the other place.
        platform::SceneObject& first = tiles[initialIndex]->Object();
        platform::SceneObject& second = tiles[finalIndex]->Object();
        tempPosition = first.Position();
        first.SetPosition(second.Position());
        second.SetPosition(tempPosition);

        // The next tap takes its list index from the sibling index, so both must follow the list.
        first.SetSiblingIndex(initialIndex);
        second.SetSiblingIndex(finalIndex);
    }
    // Left set, an old index would make the first tap of the next pair swap at once.
    initialIndex = -1;
    finalIndex = -1;
    ::SoundManager::PlaySound(Globals::sound_puzzlepress);
}

void TileSwapBoard::Result() {
    resultString.clear();
    for (const auto& tile : tiles)
        if (tile) resultString += std::to_string(tile->ObjectValue());
    if (resultString == correctString && !solved) {
        // Set before EndGame, so a callback that leads back into Result cannot run the ending
        // twice.
        solved = true;
        EndGame();
    }
}

void TileSwapBoard::ShowSolved() {
    platform::Log::Write("Lock Unlocked!");
    if (unlockText) unlockText->Object().SetActive(true);
    if (hintText) hintText->Object().SetActive(false);
    PlaySolvedSounds();
    CallGamePass();
}

void TileSwapBoard::EndGame() {
    ShowSolved();
    OnFinish.Invoke();
}

}  // namespace Corvane::Latchwork
