#pragma once

#include "game/story/Dialogue.h"

// The talk at the suit locker; it leads into the memory of hiding there.
class Dialog09S03Mid02Hide : public Dialogue<Interactive> {
public:
    static void Describe(platform::TypeBuilder<Dialog09S03Mid02Hide>& t);
    static const DialogueProfile rules;
    Dialog09S03Mid02Hide() : Dialogue(rules) {}
};
