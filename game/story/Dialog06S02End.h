#pragma once

#include "game/story/Dialogue.h"

// The memory behind the photo; it leads back to the flower room.
class Dialog06S02End : public Dialogue<platform::Component> {
public:
    static void Describe(platform::TypeBuilder<Dialog06S02End>& t);
    static const DialogueProfile rules;
    Dialog06S02End() : Dialogue(rules) {}
};
