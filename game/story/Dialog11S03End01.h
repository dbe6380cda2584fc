#pragma once

#include "game/story/Dialogue.h"

// The last talk in the laboratory, with its own music: the picture changes at entry 8.
class Dialog11S03End01 : public Dialogue<Interactive> {
public:
    static void Describe(platform::TypeBuilder<Dialog11S03End01>& t);
    static const DialogueProfile rules;
    Dialog11S03End01() : Dialogue(rules) {}
};
