#pragma once

#include "game/story/Dialogue.h"

// The guide's first words in the bedroom. It leaves the game paused: S1_Guide01PicKey gives control
// back.
class Dialog02Guide01 : public Dialogue<platform::Component> {
public:
    static void Describe(platform::TypeBuilder<Dialog02Guide01>& t);
    static const DialogueProfile rules;
    Dialog02Guide01() : Dialogue(rules) {}
};
