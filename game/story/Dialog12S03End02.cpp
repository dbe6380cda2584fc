/*
 * Configures a talk with four speakers and two picture changes.
 */
#include "game/story/Dialog12S03End02.h"

#include "platform/data/TypeBuilder.h"

// D picks portrait 3, the last in ShowSpeaker's array, so a fifth marker needs a fifth portrait.
const DialogueProfile Dialog12S03End02::rules{
    .markers = "ABCD",
    .target = "Lab_CG3",
    .pictureTest = DialogueProfile::PictureTest::EveryFrame,
    .firstPictureAt = 61,
    .secondPictureAt = 67};

void Dialog12S03End02::Describe(platform::TypeBuilder<Dialog12S03End02>& t) {
    DescribeFields(t, rules);
}
