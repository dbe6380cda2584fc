/*
 * Swaps the shelf from puzzle to reward: Awake hides realbook, and onbookfinish later blocks the
 * books and shows it. Awake has to come first, or the book would be in view from the start.
 */
#include "game/puzzles/BookShelfOnfinish.h"

#include <algorithm>

#include "platform/data/TypeBuilder.h"
#include "platform/world/BoxCollider2D.h"

void BookShelfOnfinish::Describe(platform::TypeBuilder<BookShelfOnfinish>& t) {
    t.Field("realbook", &BookShelfOnfinish::realbook);
    t.Method("onbookfinish", &BookShelfOnfinish::onbookfinish);
    t.Check([](const BookShelfOnfinish& shelf, platform::LoadContext& ctx) {
        if (!shelf.realbook) ctx.Warn("no realbook: finishing shows no book");
        // These are warnings, not failures, because onbookfinish copes with a missing realbook and
        // with fewer than five children.
        if (shelf.Object().ChildCount() < 5)
            ctx.Warn("the shelf has " + std::to_string(shelf.Object().ChildCount()) +
                     " books; finishing disables the first five children it has");
    });
}

void BookShelfOnfinish::Awake() {
    if (realbook) realbook->SetActive(false);
}

void BookShelfOnfinish::onbookfinish() {
    // The limit keeps Child(i) in range: 3 children give 3 passes, while 7 give 5 and leave the
    // last two untouched.
    const std::size_t books = std::min<std::size_t>(5, Object().ChildCount());
    for (std::size_t i = 0; i < books; ++i)
        if (auto* collider = Object().Child(i)->GetComponent<platform::BoxCollider2D>())
            collider->enabled = false;
    if (realbook) realbook->SetActive(true);
}
