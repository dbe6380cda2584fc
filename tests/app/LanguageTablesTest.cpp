// Every language but Chinese has the whole game: a translation for each text
// the player can see (read from the assets and the code the way the game shows
// them) and each conversation entry for entry, its speakers at the same places.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "game/comfort/Language.h"
#include "game/inventory/ItemName.h"
#include "game/story/DialogueText.h"
#include "platform/ui/TextTable.h"

namespace {

namespace fs = std::filesystem;
// Scenes, data, lang and dialogue are read below this folder, and its parent is taken as the
// folder that holds the source folders game, platform and app.
const fs::path Assets = ASSETS_DIR;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error, so callers notice it by what is missing later.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json ReadJson(const fs::path& path) {
    // With exceptions off, text that is not JSON comes back as a discarded value instead of
    // throwing; Table relies on this when it asks is_object().
    return nlohmann::json::parse(ReadFile(path), nullptr, false, /*ignore_comments=*/true);
}

// A text the player sees, as the tables key it ("context|text" or "text").
struct Shown {
    // Two places that show the same text in the same context share one key, so a list of Shown may
    // hold duplicates.
    std::string key;
    std::string where;
};

// Goes down through arrays and objects alike. Looping over a JSON object this way yields its
// values, so field names are not collected; numbers, booleans and nulls are dropped.
void StringsOf(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string())
        out.push_back(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& item : value) StringsOf(item, out);
}

// Walks the node and then its children, adding each name to the path, so a failure can say where
// the text stands, as in "Bedroom.scene.json/UI/Title".
void SceneTexts(const nlohmann::json& node, const std::string& where, std::vector<Shown>& out) {
    const std::string path = where + "/" + node.value("name", "");
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        const bool text = component.value("type", "") == "Text";
        // A "context" field on a component of another type does not become part of the key.
        const std::string context = text ? component.value("context", "") : "";
        std::vector<std::string> strings;
        // The context qualifies the key and is not itself a text to translate.
        for (const auto& [field, value] : component.items())
            if (field != "context") StringsOf(value, strings);
        // Type names, paths and other strings without Chinese characters fall out here. A Text
        // with the context "badge" and the string 博士 gives the key "badge|博士".
        for (const auto& s : strings)
            if (platform::HasCjk(s)) out.push_back({context.empty() ? s : context + "|" + s, path});
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        SceneTexts(child, path, out);
}

// The scene files but the test scenes, the data files, the code's ShownText
// and the items' names: every Chinese text the game can show.
std::vector<Shown> ShownTexts() {
    std::vector<Shown> out;
    std::set<std::string> testScenes;
    const nlohmann::json list = ReadJson(Assets / "data/StoryScenes.json");
    for (const auto& name : list["testScenes"]) testScenes.insert(name.get<std::string>());
    for (const auto& entry : fs::directory_iterator(Assets / "scenes")) {
        const std::string file = entry.path().filename().string();
        // The scene's name is the file name up to its first dot: "Bedroom.scene.json" is looked up
        // as "Bedroom".
        if (testScenes.count(file.substr(0, file.find('.')))) continue;
        const nlohmann::json scene = ReadJson(entry.path());
        for (const auto& node : scene["objects"]) SceneTexts(node, file, out);
    }
    // Strings from data files have no context, so the text alone is the key.
    for (const auto& entry : fs::directory_iterator(Assets / "data")) {
        std::vector<std::string> strings;
        StringsOf(ReadJson(entry.path()), strings);
        for (const auto& s : strings)
            if (platform::HasCjk(s)) out.push_back({s, "data/" + entry.path().filename().string()});
    }
    // Matches a call whose argument is one plain literal, with no space after the bracket and no
    // quote or backslash inside. A call written otherwise, say with a variable or "\n", is not
    // found.
    const std::regex marked(R"re(ShownText\("([^"\\]*)"\))re");
    for (const char* folder : {"game", "platform", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(Assets.parent_path() / folder)) {
            // Headers are not searched, so a ShownText call placed in one would not be seen.
            if (entry.path().extension() != ".cpp") continue;
            const std::string code = ReadFile(entry.path());
            // The iterator points into `code`, which therefore has to live as long as the loop.
            // The default-made `end` marks the end of the matches.
            for (std::sregex_iterator m(code.begin(), code.end(), marked), end; m != end; ++m)
                out.push_back({(*m)[1].str(), entry.path().filename().string()});
        }
    for (const auto& [name, item] : platform::EnumTraits<ItemName>::Entries())
        if (item != ItemName::None)
            out.push_back({std::string(ItemDisplayName(item)), "item " + std::string(name)});
    return out;
}

std::map<std::string, std::string> Table(const std::string& code) {
    std::map<std::string, std::string> table;
    // A file that cannot be read or parsed leaves the table empty, which the test reports as a
    // failure of its own.
    const nlohmann::json doc = ReadJson(Assets / "lang" / (code + ".json"));
    if (!doc.is_object()) return table;
    // A value that is not a string is kept as an empty one, so the test names its key instead of
    // get() throwing.
    for (const auto& [key, value] : doc.items())
        table[key] = value.is_string() ? value.get<std::string>() : std::string();
    return table;
}

std::vector<std::string> OtherLanguages() {
    std::vector<std::string> codes;
    // Made into a std::string, the code is compared by its characters and not by its address.
    for (const auto& e : language::All())
        if (std::string(e.code) != platform::TextTable::Chinese) codes.push_back(e.code);
    return codes;
}

TEST(LanguageTables, EveryTextThePlayerSeesHasATranslationAndNoneIsLeftOver) {
    const std::vector<Shown> shown = ShownTexts();
    // Without a lower bound, a wrong folder would leave nothing to compare and the loops below
    // would pass on an empty list.
    ASSERT_GT(shown.size(), 250u) << "the texts were not found";
    std::set<std::string> keys;
    for (const auto& s : shown) keys.insert(s.key);
    // A sample of known keys shows that the reading itself works; "badge|博士" is there to prove
    // that a context is joined to its text.
    for (const char* read : {"新游戏", "badge|博士", "林夏", "提示 {0}/{1}：{2}", "抽屉钥匙"})
        ASSERT_TRUE(keys.count(read)) << read << " was not read";
    for (const std::string& code : OtherLanguages()) {
        const auto table = Table(code);
        ASSERT_FALSE(table.empty()) << "lang/" << code << ".json cannot be read";
        for (const auto& s : shown) {
            auto it = table.find(s.key);
            if (it == table.end()) {
                ADD_FAILURE() << code << " lacks \"" << s.key << "\" (" << s.where
                              << "): tools/fill_lang.py";
                continue;
            }
            // Only a text shown as written (a language's own name) keeps its characters.
            EXPECT_FALSE(it->second.empty()) << code << ": \"" << s.key << "\" is empty";
            // With no '|' in the key, find() gives npos and adding 1 wraps round to 0, so the
            // whole key is kept; "badge|博士" leaves 博士.
            const std::string chinese = s.key.substr(s.key.find('|') + 1);
            if (it->second != chinese) {
                EXPECT_FALSE(platform::HasCjk(it->second))
                    << code << ": \"" << s.key << "\" is not translated: " << it->second;
            }
        }
        // The other direction: an entry whose text was changed or removed, or whose context no
        // longer matches, fails here.
        for (const auto& [key, value] : table)
            EXPECT_TRUE(keys.count(key)) << code << ": \"" << key << "\" is shown nowhere";
    }
}

TEST(LanguageTables, EveryConversationHasItsTranslationEntryForEntry) {
    std::vector<fs::path> talks;
    // The iterator does not enter subfolders, so the translations in dialogue/CODE are not taken
    // for conversations themselves.
    for (const auto& entry : fs::directory_iterator(Assets / "dialogue"))
        if (entry.path().extension() == ".txt") talks.push_back(entry.path());
    // A fixed count, so adding or removing a conversation means changing this number too.
    ASSERT_EQ(talks.size(), 12u);
    for (const std::string& code : OtherLanguages())
        for (const auto& talk : talks) {
            const fs::path translated = Assets / "dialogue" / code / talk.filename();
            ASSERT_TRUE(fs::exists(translated)) << translated << " is missing";
            const auto chinese = DialogueText::SplitEntries(ReadFile(talk));
            const auto other = DialogueText::SplitEntries(ReadFile(translated));
            // Has to stop the test on a difference, since the loop below uses the Chinese entry's
            // index on both lists.
            ASSERT_EQ(other.size(), chinese.size()) << translated << ": not entry for entry";
            for (std::size_t i = 0; i < chinese.size(); ++i) {
                // A marker has to stand at the same index and be the same letter in both
                // languages. Were one entry moved, the lines after it would go to the wrong
                // speaker.
                const auto marker = DialogueText::MarkerIndex(chinese[i], "ABCD");
                EXPECT_EQ(DialogueText::MarkerIndex(other[i], "ABCD"), marker)
                    << translated << " entry " << i + 1 << ": \"" << other[i] << "\"";
                // Markers and entries that are empty in Chinese need no translation; the rest must
                // have text, and none of it Chinese.
                if (!marker && !chinese[i].empty()) {
                    EXPECT_FALSE(other[i].empty() || platform::HasCjk(other[i]))
                        << translated << " entry " << i + 1 << " is not translated";
                }
            }
        }
}

}  // namespace
