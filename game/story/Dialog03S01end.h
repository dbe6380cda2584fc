#pragma once

#include "game/story/Dialogue.h"

// The end of chapter one; it leads to the flower room's arrival talk.
class Dialog03S01end : public Dialogue<platform::Component> {
public:
    static void Describe(platform::TypeBuilder<Dialog03S01end>& t);
    static const DialogueProfile rules;
    Dialog03S01end() : Dialogue(rules) {}
};
