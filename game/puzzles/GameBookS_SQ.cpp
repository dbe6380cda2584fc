/*
 * Describes the book list and looks books up in it by name.
 */
#include "game/puzzles/GameBookS_SQ.h"

#include "platform/data/TypeBuilder.h"

void BookDetails::Describe(platform::TypeBuilder<BookDetails>& t) {
    t.Field("bookName", &BookDetails::bookName);
}

void GameBookS_SQ::Describe(platform::TypeBuilder<GameBookS_SQ>& t) {
    t.Base<PuzzleGameData>();
    t.Field("bookDataList", &GameBookS_SQ::bookDataList);
}

const BookDetails* GameBookS_SQ::GetBookDetails(BookName bookName) const {
    for (const BookDetails& details : bookDataList)
        if (details.bookName == bookName) return &details;
    // A found entry is returned as a pointer into bookDataList, so it must not be kept across
    // changes to that list.
    return nullptr;
}
