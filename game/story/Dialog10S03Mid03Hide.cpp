/*
 * Configures a talk with three speaker markers; a match at position 1 is B, which shows the
 * headNPC portrait.
 */
#include "game/story/Dialog10S03Mid03Hide.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

const DialogueProfile Dialog10S03Mid03Hide::rules{
    .markers = "ABC", .target = "Lab_Main", .music = Globals::BGM_S03};

void Dialog10S03Mid03Hide::Describe(platform::TypeBuilder<Dialog10S03Mid03Hide>& t) {
    DescribeFields(t, rules);
}
