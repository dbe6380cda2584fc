/*
 * Defines the book names, their text forms and the asset that lists the books of a shelf.
 * EnumTraits pairs the names with their values, and GameBookS_SQ holds BookDetails entries that
 * are searched by BookName.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/puzzles/PuzzleGameData.h"
#include "platform/data/EnumTraits.h"

enum class BookName : std::int32_t {
    None = 0,
    Bred = 1,
    Bblack = 2,
    Bpurple = 3,
    Byellow = 4,
    Bgreen = 5,
    Bempty = 6
};

// The table is written by hand, so a new BookName needs its own pair here. The specialization must
// be declared before code that would instantiate the traits for BookName.
template <>
struct platform::EnumTraits<BookName> {
    static const std::vector<std::pair<std::string_view, BookName>>& Entries() {
        // Built once, on the first call, and then shared by reference.
        static const std::vector<std::pair<std::string_view, BookName>> entries = {
            {"None", BookName::None},       {"Bred", BookName::Bred},
            {"Bblack", BookName::Bblack},   {"Bpurple", BookName::Bpurple},
            {"Byellow", BookName::Byellow}, {"Bgreen", BookName::Bgreen},
            {"Bempty", BookName::Bempty}};
        return entries;
    }
};

struct BookDetails {
    static void Describe(platform::TypeBuilder<BookDetails>& t);
    BookName bookName = BookName::None;
};

// The asset of the book-shelf board: its game and the books on the shelf.
class GameBookS_SQ : public PuzzleGameData {
public:
    static void Describe(platform::TypeBuilder<GameBookS_SQ>& t);

    // The first entry for `bookName`, or nullptr.
    const BookDetails* GetBookDetails(BookName bookName) const;

    std::vector<BookDetails> bookDataList;
};
