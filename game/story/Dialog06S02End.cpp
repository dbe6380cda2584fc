/*
 * Configures a talk that starts unpaused and, when its entries run out, asks for Flower_main
 * before starting its music.
 */
#include "game/story/Dialog06S02End.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

const DialogueProfile Dialog06S02End::rules{
    .pausesOnStart = false, .target = "Flower_main", .music = Globals::BGM_S01};

void Dialog06S02End::Describe(platform::TypeBuilder<Dialog06S02End>& t) {
    DescribeFields(t, rules);
}
