/*
 * Configures a talk that starts without pausing the game, though a tap that brings the next line
 * still pauses it.
 */
#include "game/story/Dialog05S02Mid.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

const DialogueProfile Dialog05S02Mid::rules{
    .pausesOnStart = false, .target = "Lab_MainTalk", .music = Globals::BGM_S03};

void Dialog05S02Mid::Describe(platform::TypeBuilder<Dialog05S02Mid>& t) {
    DescribeFields(t, rules);
}
