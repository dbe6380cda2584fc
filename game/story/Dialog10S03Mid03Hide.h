#pragma once

#include "game/story/Dialogue.h"

// The memory of hiding in the suit locker; it leads back to the laboratory.
class Dialog10S03Mid03Hide : public Dialogue<Interactive> {
public:
    static void Describe(platform::TypeBuilder<Dialog10S03Mid03Hide>& t);
    static const DialogueProfile rules;
    Dialog10S03Mid03Hide() : Dialogue(rules) {}
};
