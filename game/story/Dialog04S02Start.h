#pragma once

#include "game/story/Dialogue.h"

// The arrival talk in the flower room. Once done, its DialogueLogic stays hidden after every load.
class Dialog04S02Start : public Dialogue<Interactive> {
public:
    static void Describe(platform::TypeBuilder<Dialog04S02Start>& t);
    static const DialogueProfile rules;
    Dialog04S02Start() : Dialogue(rules) {}
};
