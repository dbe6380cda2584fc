/*
 * Configures a talk whose end ObjectManager remembers, so enabling it again only pauses the game
 * and hides it.
 */
#include "game/story/Dialog02Guide01.h"

#include "platform/data/TypeBuilder.h"

const DialogueProfile Dialog02Guide01::rules{.raisesGamePlay = false, .remembersEnd = true};

void Dialog02Guide01::Describe(platform::TypeBuilder<Dialog02Guide01>& t) {
    DescribeFields(t, rules);
}
