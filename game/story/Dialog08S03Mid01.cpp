/*
 * Configures a talk that ends with the same destination and music as Dialog07S03Start.
 */
#include "game/story/Dialog08S03Mid01.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

const DialogueProfile Dialog08S03Mid01::rules{.target = "Lab_Main", .music = Globals::BGM_S03};

void Dialog08S03Mid01::Describe(platform::TypeBuilder<Dialog08S03Mid01>& t) {
    DescribeFields(t, rules);
}
