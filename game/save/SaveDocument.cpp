/*
 * Turns the saveables' records into JSON text and back. Write builds the text by hand through
 * AppendRecord and its map and list helpers, leaving out what the rules refuse. Read lets the JSON
 * library parse the text, then has Reader check and convert one record after another. A failed
 * check fills the caller's `problem` and returns false up the chain, so the caller's records are
 * replaced only once the whole document has passed. AppendRecord and ReadRecord must agree on
 * member names and value forms.
 */
#include "game/save/SaveDocument.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/data/TypeBuilder.h"

namespace {

using Json = nlohmann::json;

void Indent(std::string& out, int level) {
    out.append(static_cast<std::size_t>(level) * 2, ' ');
}

// An item counts as known when the enum has a name for its value; the writer and the reader share
// this test for the item list.
bool IsKnownItem(ItemName item) {
    return !platform::EnumName(item).empty();
}

// Writes `{ "key": bool, ... }` for a map whose keys `keyText` turns into text.
// Keys that `keep` refuses are left out.
template <class Map, class KeyText, class Keep>
void AppendBoolMap(std::string& out, const std::shared_ptr<Map>& map, int level, KeyText keyText,
                   Keep keep) {
    // A missing map and an empty one stay distinct: null reads back as no map, {} as an empty one.
    if (!map) {
        out += "null";
        return;
    }
    bool first = true;
    for (const auto& [key, value] : *map) {
        if (!keep(key)) continue;
        std::string_view name = keyText(key);
        // The brace opens with the first entry kept, so `first` still being true after the loop
        // means that the map was empty or wholly filtered out.
        out += first ? "{\n" : ",\n";
        first = false;
        // A record passes level 2 here, which puts keys 6 spaces in and the closing brace 4.
        Indent(out, level + 1);
        SaveDocument::AppendString(out, name);
        out += value ? ": true" : ": false";
    }
    if (first) {
        out += "{}";
        return;
    }
    out += '\n';
    Indent(out, level);
    out += '}';
}

void AppendItemList(std::string& out, const std::shared_ptr<std::vector<ItemName>>& list,
                    int level) {
    if (!list) {
        out += "null";
        return;
    }
    bool first = true;
    for (ItemName item : *list) {
        // An item the game does not know could not be read back; leave it out.
        if (!IsKnownItem(item)) continue;
        out += first ? "[\n" : ",\n";
        first = false;
        Indent(out, level + 1);
        // Items go in as numbers here but as names in itemAvailableDict. Renumbering ItemName
        // would change what saved lists mean, and renaming an entry would make the reader refuse
        // saved maps that hold it.
        out += std::to_string(static_cast<std::int32_t>(item));
    }
    if (first) {
        out += "[]";
        return;
    }
    out += '\n';
    Indent(out, level);
    out += ']';
}

// Writes all members of the record, even those at their defaults, with the commas placed by hand:
// a member added after the last one needs a comma before it.
void AppendRecord(std::string& out, const GameSaveData& data, int level,
                  const SaveDocument::Rules& rules) {
    auto member = [&](std::string_view name) {
        Indent(out, level + 1);
        SaveDocument::AppendString(out, name);
        out += ": ";
    };
    out += "{\n";
    member("gameWeek");
    out += std::to_string(data.gameWeek);
    out += ",\n";
    member("currentScene");
    // A scene that fails the rule is written as null and so reads back as absent.
    if (data.currentScene && rules.isStoryScene(*data.currentScene))
        SaveDocument::AppendString(out, *data.currentScene);
    else
        out += "null";
    out += ",\n";
    member("currentIndex");
    out += std::to_string(data.currentIndex);
    out += ",\n";
    // The stated return type matters: without it the lambda would return a copy of the key, and
    // the view taken in AppendBoolMap would point into a destroyed string.
    auto text = [](const std::string& key) -> std::string_view { return key; };
    member("miniGameStateDict");
    AppendBoolMap(out, data.miniGameStateDict, level + 1, text,
                  [&](const std::string& name) { return rules.isKnownScene(name); });
    out += ",\n";
    member("itemAvailableDict");
    AppendBoolMap(
        out, data.itemAvailableDict, level + 1,
        [](ItemName item) { return platform::EnumName(item); }, IsKnownItem);
    out += ",\n";
    member("interactiveStateDict");
    // These keys have no rule in either direction; whatever names the manager uses are kept.
    AppendBoolMap(out, data.interactiveStateDict, level + 1, text,
                  [](const std::string&) { return true; });
    out += ",\n";
    member("itemList");
    AppendItemList(out, data.itemList, level + 1);
    out += '\n';
    Indent(out, level);
    out += '}';
}

// --- Reading -------------------------------------------------------------------

struct Reader {
    // Both references belong to the caller of Read, so a Reader must not outlive that call.
    const SaveDocument::Rules& rules;
    std::string& problem;

    // Returns false so that a check can report and leave in one statement.
    bool Fail(const std::string& where, const std::string& what) {
        problem = where + ": " + what;
        return false;
    }

    bool ReadInt(const Json& j, std::int32_t& out, const std::string& where) {
        // The parser holds non-negative whole numbers as unsigned, so they are compared as such
        // first. Read as signed 64-bit, 18446744073709551615 would turn into -1 and pass the range
        // check.
        if (j.is_number_unsigned()) {
            if (j.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return Fail(where, "number out of range");
            out = static_cast<std::int32_t>(j.get<std::uint64_t>());
            return true;
        }
        // A number written with a fraction or exponent, even 2.0, is held as floating point and
        // refused here.
        if (!j.is_number_integer()) return Fail(where, "expected a whole number");
        std::int64_t v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return Fail(where, "number out of range");
        out = static_cast<std::int32_t>(v);
        return true;
    }

    // A map of bools (or null), each key accepted by `key` which stores the value.
    template <class Map, class Key>
    bool ReadBoolMap(const Json& j, std::shared_ptr<Map>& out, const std::string& where, Key key) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_object()) return Fail(where, "expected an object or null");
        // Filled apart and handed over at the end, so a bad entry leaves `out` as it was.
        auto map = std::make_shared<Map>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string inner = where + "." + it.key();
            if (!it.value().is_boolean()) return Fail(inner, "expected true or false");
            // The callback decides whether a key is acceptable and stores the value itself, which
            // lets one loop serve both text and item keys.
            if (!key(*map, it.key(), it.value().template get<bool>(), inner)) return false;
        }
        out = std::move(map);
        return true;
    }

    // `where` grows into a path on the way down, so a bad third item in a record named Bag is
    // reported as Bag.itemList[2]. Members read before a failure stay in `data`, which Read then
    // discards.
    bool ReadRecord(const Json& j, GameSaveData& data, const std::string& where) {
        if (!j.is_object()) return Fail(where, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& name = it.key();
            const Json& v = it.value();
            const std::string inner = where + "." + name;
            if (name == "gameWeek") {
                if (!ReadInt(v, data.gameWeek, inner)) return false;
            } else if (name == "currentIndex") {
                if (!ReadInt(v, data.currentIndex, inner)) return false;
            } else if (name == "currentScene") {
                if (v.is_null()) {
                    data.currentScene.reset();
                } else {
                    if (!v.is_string()) return Fail(inner, "expected a string or null");
                    std::string scene = v.get<std::string>();
                    if (!rules.isStoryScene(scene))
                        return Fail(inner, "\"" + scene + "\" is not a story scene");
                    data.currentScene = std::move(scene);
                }
            } else if (name == "miniGameStateDict") {
                bool ok = ReadBoolMap(
                    v, data.miniGameStateDict, inner,
                    [&](auto& map, const std::string& key, bool value, const std::string& at) {
                        if (!rules.isKnownScene(key)) return Fail(at, "unknown mini-game");
                        map[key] = value;
                        return true;
                    });
                if (!ok) return false;
            } else if (name == "interactiveStateDict") {
                bool ok = ReadBoolMap(
                    v, data.interactiveStateDict, inner,
                    [](auto& map, const std::string& key, bool value, const std::string&) {
                        map[key] = value;
                        return true;
                    });
                if (!ok) return false;
            } else if (name == "itemAvailableDict") {
                bool ok = ReadBoolMap(
                    v, data.itemAvailableDict, inner,
                    [&](auto& map, const std::string& key, bool value, const std::string& at) {
                        auto item = platform::EnumFromName<ItemName>(key);
                        if (!item) return Fail(at, "unknown item");
                        map[*item] = value;
                        return true;
                    });
                if (!ok) return false;
            } else if (name == "itemList") {
                if (v.is_null()) {
                    data.itemList = nullptr;
                    // Goes on to the next member; falling through would refuse null as not being a
                    // list.
                    continue;
                }
                if (!v.is_array()) return Fail(inner, "expected a list or null");
                auto list = std::make_shared<std::vector<ItemName>>();
                for (std::size_t i = 0; i < v.size(); ++i) {
                    const std::string at = inner + "[" + std::to_string(i) + "]";
                    std::int32_t number = 0;
                    if (!ReadInt(v[i], number, at)) return false;
                    // ReadInt has already checked the range, so a wide number cannot wrap into the
                    // number of a known item.
                    if (!IsKnownItem(static_cast<ItemName>(number)))
                        return Fail(at, "unknown item number");
                    list->push_back(static_cast<ItemName>(number));
                }
                data.itemList = std::move(list);
            }
            // Other members are ignored: a later version may add some.
        }
        return true;
    }
};

}  // namespace

void SaveDocument::AppendString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Characters that need no escape go in as one run, not one by one.
        std::size_t plain = i;
        while (plain < text.size()) {
            const auto p = static_cast<unsigned char>(text[plain]);
            // 0xE2 is the first byte of U+2028 and U+2029 in UTF-8, so a run has to stop there for
            // a closer look. Other bytes from 0x80 up are copied unchanged.
            if (p < 0x20 || p == '"' || p == '\\' || p == 0xE2) break;
            ++plain;
        }
        if (plain > i) {
            out.append(text.substr(i, plain - i));
            // The loop's own increment then lands on the byte that stopped the run. For ab"c the
            // run is ab, `i` becomes 1, and the next pass handles the quote at 2.
            i = plain - 1;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                // Continues the for loop, not the switch, and so skips the general cases below.
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\b':
                out += "\\b";
                continue;
            case '\f':
                out += "\\f";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            default:
                break;
        }
        if (c < 0x20) {
            // Control characters without a short form take four hex digits: 0x1B gives 00 and then
            // 1 and b.
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c == 0xE2 && i + 2 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // U+2028 and U+2029 end lines in some readers; escape them.
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // With the loop's increment this passes all three bytes of the character.
            i += 2;
        } else {
            // Reached by an 0xE2 that starts some other character, such as the euro sign (E2 82
            // AC): this byte goes in alone and the rest follow in the next run.
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

std::string SaveDocument::Write(const Records& records, const Rules& rules) {
    if (records.empty()) return "{}";
    std::string out = "{\n";
    out.reserve(2048);  // a save is about a kilobyte: one allocation
    for (std::size_t i = 0; i < records.size(); ++i) {
        Indent(out, 1);
        AppendString(out, records[i].first);
        out += ": ";
        AppendRecord(out, records[i].second, 1, rules);
        // JSON allows no comma after the last record.
        out += i + 1 < records.size() ? ",\n" : "\n";
    }
    out += '}';
    return out;
}

bool SaveDocument::Read(std::string_view text, const Rules& rules, Records& out,
                        std::string& problem) {
    Json json;
    // parse_error derives from exception, so its handler must come first or it would not be
    // reached.
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        problem = "not valid JSON at byte " + std::to_string(e.byte);
        return false;
    } catch (const Json::exception& e) {
        // A number too large for any type (1e400) is an out-of-range error, not a parse error.
        problem = std::string("not readable JSON: ") + e.what();
        return false;
    }
    // An empty object passes and yields no records; a list or a bare value is refused.
    if (!json.is_object()) {
        problem = "expected one JSON object";
        return false;
    }
    Reader reader{rules, problem};
    Records records;
    // The library's default object keeps its keys sorted, so records come back in name order, not
    // in the order they were written.
    for (auto it = json.begin(); it != json.end(); ++it) {
        GameSaveData data;
        if (!reader.ReadRecord(it.value(), data, it.key())) return false;
        records.emplace_back(it.key(), std::move(data));
    }
    // The only write to the caller's records, after the last check that can fail.
    out = std::move(records);
    return true;
}
