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

    static std::string Write(const Records& records);

    // Parses and checks the whole document before anything is handed out:
    // member types, 32-bit numbers, item names and numbers, and scene names
    // (`currentScene` must pass `isStoryScene`, mini-game names `isKnownScene`).
    // Unknown members are ignored, missing ones keep their defaults.
    // On failure `out` is untouched and `problem` says what is wrong where.
    static bool Read(std::string_view text, const SceneCheck& isStoryScene,
                     const SceneCheck& isKnownScene, Records& out, std::string& problem);

    // A JSON string literal with our escapes.
    static void AppendString(std::string& out, std::string_view text);
};
