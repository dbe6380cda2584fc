#pragma once

#include <string_view>

// What sets one conversation apart from the others; the mechanism in
// Dialogue<Base> is the same for all of them.
struct DialogueProfile {
    // When the picture test runs while the dialogue goes on.
    enum class PictureTest { None, TapFrames, EveryFrame };

    // The speaker letters the class accepts, in order: A headPlayer, B headNPC,
    // C headNPC2, D headNPC3. The portraits a class declares follow from these.
    std::string_view markers = "AB";

    // Starting.
    bool pausesOnStart = true;
    std::string_view startSound = "";  // played once when it starts ("" none)
    std::string_view startMusic = "";  // music started when it starts ("" none)

    // Ending, in this order after the dialogue and its panel are hidden.
    bool raisesGamePlay = true;
    std::string_view endSound = "";  // ("" none)
    // Interactive members also set isDone here.
    std::string_view target = "";  // scene to go to ("" stays)
    std::string_view music = "";   // music started after the request ("" none)
    bool destroysObject = false;
    // A talk that ends in its own room (no target): once it has ended, the
    // object-state manager remembers it, and a later load of the room does not
    // play it again; it only leaves the state its ending left.
    bool remembersEnd = false;

    // Picture changes: `render` shows `newsprite` when index reaches
    // firstPictureAt, `newsprite2` at secondPictureAt (-1: no change).
    PictureTest pictureTest = PictureTest::None;
    int firstPictureAt = -1;
    int secondPictureAt = -1;

    // Declares DialogueLogic, hidden after a scene load once the dialogue is done.
    bool hidesLogicWhenDone = false;
};
