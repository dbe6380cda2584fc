#pragma once

#include "game/story/Dialogue.h"

// The arrival talk in the laboratory.
class Dialog07S03Start : public Dialogue<Interactive> {
public:
    static void Describe(platform::TypeBuilder<Dialog07S03Start>& t);
    static const DialogueProfile rules;
    Dialog07S03Start() : Dialogue(rules) {}
};
