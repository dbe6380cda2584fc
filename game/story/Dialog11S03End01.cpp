/*
 * Configures a talk that starts its own sound and music when enabled.
 */
#include "game/story/Dialog11S03End01.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

// EveryFrame needs no tap: index becomes 8 once entry 7 is passed, and the picture changes then.
const DialogueProfile Dialog11S03End01::rules{
    .startSound = Globals::sound_Trans,
    .startMusic = Globals::BGM_S04,
    .target = "Lab_CG2",
    .pictureTest = DialogueProfile::PictureTest::EveryFrame,
    .firstPictureAt = 8};

void Dialog11S03End01::Describe(platform::TypeBuilder<Dialog11S03End01>& t) {
    DescribeFields(t, rules);
}
