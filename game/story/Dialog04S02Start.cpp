/*
 * Configures a talk that destroys its own object as the last step of EndDialogue.
 */
#include "game/story/Dialog04S02Start.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

// hidesLogicWhenDone works only with the Interactive base, since other bases skip the isDone
// check.
const DialogueProfile Dialog04S02Start::rules{.target = "Flower_main",
                                              .music = Globals::BGM_S02,
                                              .destroysObject = true,
                                              .hidesLogicWhenDone = true};

void Dialog04S02Start::Describe(platform::TypeBuilder<Dialog04S02Start>& t) {
    DescribeFields(t, rules);
}
