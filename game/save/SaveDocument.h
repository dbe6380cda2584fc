#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/save/GameSaveData.h"

// The JSON form of the save file: one object with a record per saveable,
// keyed by class name, in registration order. Written by hand so the bytes are
// exactly ours: two-space indent, "key": value, LF line ends, no final line
// break, raw UTF-8 except the escapes JSON needs plus U+2028 and U+2029.
class SaveDocument {
public:
    using Records = std::vector<std::pair<std::string, GameSaveData>>;
    using SceneCheck = std::function<bool(std::string_view)>;

    // What is worth keeping, one rule for both directions: `currentScene` must
    // be a story scene, a mini-game name a scene of the game, an item one the
    // game knows. The writer leaves out what fails it, so the reader, which
    // refuses a document holding such a thing, reads every document written.
    struct Rules {
        SceneCheck isStoryScene;
        SceneCheck isKnownScene;
    };

    static std::string Write(const Records& records, const Rules& rules);

    // Parses and checks the whole document before anything is handed out:
    // member types, 32-bit numbers and the rules above. Unknown members are
    // ignored, missing ones keep their defaults. On failure `out` is untouched
    // and `problem` says what is wrong where.
    static bool Read(std::string_view text, const Rules& rules, Records& out, std::string& problem);

    // A JSON string literal with our escapes.
    static void AppendString(std::string& out, std::string_view text);
};
