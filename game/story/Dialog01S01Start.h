#pragma once

#include "game/story/Dialogue.h"

// The first talk, after the opening video: a picture in the room changes at entry 3; it ends in the
// bedroom.
class Dialog01S01Start : public Dialogue<platform::Component> {
public:
    static void Describe(platform::TypeBuilder<Dialog01S01Start>& t);
    static const DialogueProfile rules;
    Dialog01S01Start() : Dialogue(rules) {}
};
