#pragma once

#include "game/story/Dialogue.h"

// The first memory talk in the laboratory.
class Dialog08S03Mid01 : public Dialogue<Interactive> {
public:
    static void Describe(platform::TypeBuilder<Dialog08S03Mid01>& t);
    static const DialogueProfile rules;
    Dialog08S03Mid01() : Dialogue(rules) {}
};
