#pragma once

#include "game/story/Dialogue.h"

// The long last memory: the picture changes at entries 61 and 67; it leads to the closing video.
class Dialog12S03End02 : public Dialogue<Interactive> {
public:
    static void Describe(platform::TypeBuilder<Dialog12S03End02>& t);
    static const DialogueProfile rules;
    Dialog12S03End02() : Dialogue(rules) {}
};
