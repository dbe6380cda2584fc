/*
 * Loads the four speaker names from data and picks one by its marker letter.
 */
#include "game/story/DialogueSpeakers.h"

#include "platform/data/TypeBuilder.h"

void DialogueSpeakers::Describe(platform::TypeBuilder<DialogueSpeakers>& t) {
    t.Field("A", &DialogueSpeakers::A);
    t.Field("B", &DialogueSpeakers::B);
    t.Field("C", &DialogueSpeakers::C);
    t.Field("D", &DialogueSpeakers::D);
}

const std::string& DialogueSpeakers::NameOf(char letter) const {
    // NameOf returns a reference, so the empty result needs static storage; a plain local string
    // would be gone after the return.
    static const std::string none;
    switch (letter) {
        case 'A':
            return A;
        case 'B':
            return B;
        case 'C':
            return C;
        case 'D':
            return D;
        default:
            return none;
    }
}
