/*
 * Supplies Dialogue with the speakers, sounds and destination of one talk.
 */
#include "game/story/Dialog03S01end.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

// EndDialogue plays the sound first, then asks for the transition, then starts the music.
const DialogueProfile Dialog03S01end::rules{.markers = "ABC",
                                            .endSound = Globals::sound_Trans,
                                            .target = "Flower_mainCopy",
                                            .music = Globals::BGM_S02};

void Dialog03S01end::Describe(platform::TypeBuilder<Dialog03S01end>& t) {
    DescribeFields(t, rules);
}
