/*
 * Configures a talk whose end asks for Lab_Main and then starts BGM_S03.
 */
#include "game/story/Dialog07S03Start.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

const DialogueProfile Dialog07S03Start::rules{.target = "Lab_Main", .music = Globals::BGM_S03};

void Dialog07S03Start::Describe(platform::TypeBuilder<Dialog07S03Start>& t) {
    DescribeFields(t, rules);
}
