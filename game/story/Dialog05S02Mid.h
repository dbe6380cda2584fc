#pragma once

#include "game/story/Dialogue.h"

// The closing talk of the flower room; it leads to the laboratory.
class Dialog05S02Mid : public Dialogue<platform::Component> {
public:
    static void Describe(platform::TypeBuilder<Dialog05S02Mid>& t);
    static const DialogueProfile rules;
    Dialog05S02Mid() : Dialogue(rules) {}
};
