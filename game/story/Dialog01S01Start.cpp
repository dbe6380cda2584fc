/*
 * Supplies the profile that Dialogue follows from this talk's start to its end.
 */
#include "game/story/Dialog01S01Start.h"

#include "game/core/Globals.h"
#include "platform/data/TypeBuilder.h"

// TapFrames compares index with 3 only on frames with a tap or while skipping.
const DialogueProfile Dialog01S01Start::rules{
    .markers = "ABC",
    .pausesOnStart = false,
    .target = "Bedroom",
    .music = Globals::BGM_S01,
    .pictureTest = DialogueProfile::PictureTest::TapFrames,
    .firstPictureAt = 3};

void Dialog01S01Start::Describe(platform::TypeBuilder<Dialog01S01Start>& t) {
    DescribeFields(t, rules);
}
