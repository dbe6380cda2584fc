#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}

// The languages the game is shown in. Chinese is the game's own: its texts are
// written where they are used and are the keys of the other languages' tables
// (assets/lang/<code>.json, {"中文": "translation", "context|中文": ...}).
namespace language {

struct Entry {
    const char* code;  // settings.json's value and the table's file name
    const char* name;  // shown in the settings, in its own language
    bool latinFont;    // its texts are drawn with the Latin font
};
// In the order the setting goes through them.
const std::vector<Entry>& All();
const Entry* Find(std::string_view code);

// The language for a first start: Chinese when the system's first preferred
// language is Chinese or it names none, English otherwise.
std::string ForSystem(const std::vector<std::string>& preferred);

// Shows the game in `code` from now on (a known code): its table is read from
// the assets; one that cannot be read leaves the Chinese texts, with a log line.
void Use(platform::Engine& engine, std::string_view code);

// The file of a per-language asset: "dialogue/X.txt" is "dialogue/en/X.txt" in
// English when that file is there, else the Chinese one.
std::string AssetPath(platform::Engine& engine, std::string_view path);

}  // namespace language
