/*
 * Holds writing and reading of save documents to one bargain: what Write leaves out is what Read
 * would refuse, so a written document can be read back. Both are given the same Rules, two
 * predicates on scene names. KnownState and KnownDocument are the two sides of one fixed example,
 * compared byte for byte on writing and record by record on reading. Hand-made damaged documents
 * cover refusal, and seeded random states go through write, read and write again, with Same
 * deciding whether a record came back intact.
 */
#include "game/save/SaveDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// The names a record may carry as currentScene. Any other name is refused on reading and written
// as null.
bool StoryScene(std::string_view name) {
    return name == "Bedroom" || name == "Flower_main";
}
// The names allowed as keys of miniGameStateDict. This is wider than StoryScene: "Bedroom_Clock"
// and "Menu" pass here but may not be a currentScene.
bool KnownScene(std::string_view name) {
    return StoryScene(name) || name == "Bedroom_Clock" || name == "Menu";
}
// The order counts: the first predicate judges currentScene, the second the keys of
// miniGameStateDict.
const SaveDocument::Rules Rules{StoryScene, KnownScene};

// The four managers' records after some play.
SaveDocument::Records KnownState() {
    // This dictionary is present but empty, so it must come out as {} while the containers left
    // unset come out as null.
    GameSaveData game;
    game.gameWeek = 1;
    game.miniGameStateDict = std::make_shared<std::map<std::string, bool>>();
    GameSaveData transition;
    transition.currentScene = "Bedroom";
    GameSaveData inventory;
    inventory.itemList =
        std::make_shared<std::vector<ItemName>>(std::vector{ItemName::DrawKey, ItemName::ClockKey});
    GameSaveData objects;
    objects.itemAvailableDict = std::make_shared<std::map<ItemName, bool>>(
        std::map<ItemName, bool>{{ItemName::DrawKey, false}, {ItemName::ears, true}});
    // The map sorts its keys by bytes, so the document lists "line...", then "say...", then "抽屉",
    // not the order given here. The keys mix quotes, a backslash, control characters and the two
    // Unicode line separators to put escaping of member names to the test.
    objects.interactiveStateDict = std::make_shared<std::map<std::string, bool>>(
        std::map<std::string, bool>{{"抽屉", true},
                                    {"say \"hi\"\\", false},
                                    {"line\nsep\u2028para\u2029tab\tbell\x07", true}});
    // Records keep their order, and Write follows it. Other tests rely on ObjectManager being at
    // index 3.
    return {{"GameManager", game},
            {"TransitionManager", transition},
            {"InventoryManager", inventory},
            {"ObjectManager", objects}};
}

const char* const KnownDocument = R"({
  "GameManager": {
    "gameWeek": 1,
    "currentScene": null,
    "currentIndex": 0,
    "miniGameStateDict": {},
    "itemAvailableDict": null,
    "interactiveStateDict": null,
    "itemList": null
  },
  "TransitionManager": {
    "gameWeek": 0,
    "currentScene": "Bedroom",
    "currentIndex": 0,
    "miniGameStateDict": null,
    "itemAvailableDict": null,
    "interactiveStateDict": null,
    "itemList": null
  },
  "InventoryManager": {
    "gameWeek": 0,
    "currentScene": null,
    "currentIndex": 0,
    "miniGameStateDict": null,
    "itemAvailableDict": null,
    "interactiveStateDict": null,
    "itemList": [
      1,
      2
    ]
  },
  "ObjectManager": {
    "gameWeek": 0,
    "currentScene": null,
    "currentIndex": 0,
    "miniGameStateDict": null,
    "itemAvailableDict": {
      "DrawKey": false,
      "ears": true
    },
    "interactiveStateDict": {
      "line\nsep\u2028para\u2029tab\tbell\u0007": true,
      "say \"hi\"\\": false,
      "抽屉": true
    },
    "itemList": null
  }
})";

TEST(SaveDocument, AKnownStateIsWrittenByteForByte) {
    const std::string text = SaveDocument::Write(KnownState(), Rules);
    EXPECT_EQ(text, KnownDocument);
    // The document ends at its closing brace, and lines are separated by a bare line feed.
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(SaveDocument::Write({}, Rules), "{}");
    // Empty containers are {} and [], absent ones null.
    GameSaveData empty;
    empty.itemList = std::make_shared<std::vector<ItemName>>();
    empty.interactiveStateDict = std::make_shared<std::map<std::string, bool>>();
    const std::string one = SaveDocument::Write({{"InventoryManager", empty}}, Rules);
    // The itemList member comes last in a record, so a newline follows it directly; the two
    // members checked next are followed by a comma.
    EXPECT_NE(one.find("\"itemList\": []\n"), std::string::npos) << one;
    EXPECT_NE(one.find("\"interactiveStateDict\": {},\n"), std::string::npos) << one;
    EXPECT_NE(one.find("\"miniGameStateDict\": null,\n"), std::string::npos) << one;
}

TEST(SaveDocument, ReadingBackGivesTheSameRecordsAndTheSameBytes) {
    SaveDocument::Records records;
    std::string problem;
    ASSERT_TRUE(SaveDocument::Read(KnownDocument, Rules, records, problem)) << problem;
    // Looked up by name from here on, so that the order in which Read returns the records does not
    // matter.
    std::map<std::string, GameSaveData> byName(records.begin(), records.end());
    // Checked before the lookups because operator[] would quietly create a default record for a
    // missing name.
    ASSERT_EQ(byName.size(), 4u);
    EXPECT_EQ(byName["GameManager"].gameWeek, 1);
    ASSERT_TRUE(byName["GameManager"].miniGameStateDict);
    EXPECT_TRUE(byName["GameManager"].miniGameStateDict->empty());
    // An absent container has to stay a null pointer and not turn into an empty list.
    EXPECT_FALSE(byName["GameManager"].itemList);
    EXPECT_EQ(byName["TransitionManager"].currentScene, "Bedroom");
    ASSERT_TRUE(byName["InventoryManager"].itemList);
    EXPECT_EQ(*byName["InventoryManager"].itemList,
              (std::vector{ItemName::DrawKey, ItemName::ClockKey}));
    EXPECT_EQ(*byName["ObjectManager"].interactiveStateDict,
              *KnownState()[3].second.interactiveStateDict);
    EXPECT_EQ(*byName["ObjectManager"].itemAvailableDict,
              *KnownState()[3].second.itemAvailableDict);
    // Written again in the original order, the bytes are the same.
    SaveDocument::Records again;
    // The map iterates by name, which would put InventoryManager before TransitionManager. Taking
    // the order from KnownState restores the sequence KnownDocument was written in.
    for (const auto& [name, data] : KnownState()) again.emplace_back(name, byName[name]);
    EXPECT_EQ(SaveDocument::Write(again, Rules), KnownDocument);
}

TEST(SaveDocument, TheReaderIsLenientAboutMembersButNotAboutTheirValues) {
    SaveDocument::Records records;
    std::string problem;
    // Missing members keep their defaults; unknown ones are ignored.
    ASSERT_TRUE(SaveDocument::Read(
        R"({ "GameManager": { "gameWeek": 3, "future": [1, {"x": 2}] }, "Extra": {} })", Rules,
        records, problem))
        << problem;
    // "Extra" counts as a record although no manager has that name: unknown members inside a
    // record are dropped, unknown record names are not.
    ASSERT_EQ(records.size(), 2u);
    // Either order of the two records is accepted.
    const GameSaveData& game =
        records[0].first == "GameManager" ? records[0].second : records[1].second;
    EXPECT_EQ(game.gameWeek, 3);
    EXPECT_FALSE(game.currentScene);
    EXPECT_FALSE(game.miniGameStateDict);
}

TEST(SaveDocument, DamagedDocumentsAreRefusedWithTheProblemNamed) {
    struct Case {
        // The whole input handed to Read.
        const char* text;
        // A part of the expected message, not all of it; it is searched for, so a case may leave
        // out the record name in front.
        const char* problem;
    };
    // Several cases sit just past a limit: 2147483648 and -2147483649 are one outside the 32-bit
    // range, and items 28 and -1 are one outside the valid numbers 0 to 27. The item key "1" is
    // refused because dictionary keys are item names, even though 1 is a valid number in itemList.
    // The bytes ff fe are not valid UTF-8, which counts as broken JSON.
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({ "GameManager": { "gameWeek": 1, )", "not valid JSON"},
        {"{ \"GameManager\": { \"currentScene\": \"\xff\xfe\" } }", "not valid JSON"},
        {R"([ { "gameWeek": 1 } ])", "expected one JSON object"},
        {R"("GameManager")", "expected one JSON object"},
        {R"({ "GameManager": 5 })", "GameManager: expected an object"},
        {R"({ "GameManager": { "gameWeek": "1" } })",
         "GameManager.gameWeek: expected a whole number"},
        {R"({ "GameManager": { "gameWeek": 1.5 } })",
         "GameManager.gameWeek: expected a whole number"},
        {R"({ "GameManager": { "gameWeek": 2147483648 } })",
         "GameManager.gameWeek: number out of range"},
        {R"({ "GameManager": { "currentIndex": -2147483649 } })",
         "GameManager.currentIndex: number out of range"},
        {R"({ "GameManager": { "gameWeek": null } })",
         "GameManager.gameWeek: expected a whole number"},
        {R"({ "TransitionManager": { "currentScene": 7 } })",
         "currentScene: expected a string or null"},
        {R"({ "TransitionManager": { "currentScene": "Menu" } })", "\"Menu\" is not a story scene"},
        {R"({ "TransitionManager": { "currentScene": "Persistent" } })",
         "\"Persistent\" is not a story scene"},
        {R"({ "TransitionManager": { "currentScene": "Nowhere" } })",
         "\"Nowhere\" is not a story scene"},
        {R"({ "TransitionManager": { "currentScene": "../../etc/passwd" } })",
         "is not a story scene"},
        {R"({ "TransitionManager": { "currentScene": "Bedroom/../Menu" } })",
         "is not a story scene"},
        {R"({ "TransitionManager": { "currentScene": "" } })", "\"\" is not a story scene"},
        {R"({ "GameManager": { "miniGameStateDict": [] } })",
         "miniGameStateDict: expected an object or null"},
        {R"({ "GameManager": { "miniGameStateDict": { "Bedroom_Clock": 1 } } })",
         "Bedroom_Clock: expected true or false"},
        {R"({ "GameManager": { "miniGameStateDict": { "Nowhere": true } } })",
         "Nowhere: unknown mini-game"},
        {R"({ "ObjectManager": { "itemAvailableDict": { "Nope": true } } })",
         "itemAvailableDict.Nope: unknown item"},
        {R"({ "ObjectManager": { "itemAvailableDict": { "1": true } } })",
         "itemAvailableDict.1: unknown item"},
        {R"({ "ObjectManager": { "interactiveStateDict": { "Door": "yes" } } })",
         "Door: expected true or false"},
        {R"({ "InventoryManager": { "itemList": {} } })", "itemList: expected a list or null"},
        {R"({ "InventoryManager": { "itemList": [ 1, "2" ] } })",
         "itemList[1]: expected a whole number"},
        {R"({ "InventoryManager": { "itemList": [ 28 ] } })", "itemList[0]: unknown item number"},
        {R"({ "InventoryManager": { "itemList": [ -1 ] } })", "itemList[0]: unknown item number"},
        {R"({ "InventoryManager": { "itemList": [ null ] } })",
         "itemList[0]: expected a whole number"},
    };
    for (const Case& c : cases) {
        // A marker record put in beforehand. Read must leave the caller's records untouched when
        // it fails, so finding "Kept" alone afterwards shows that no half-read state leaked out.
        SaveDocument::Records records{{"Kept", {}}};
        std::string problem;
        EXPECT_FALSE(SaveDocument::Read(c.text, Rules, records, problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << " -> " << problem;
        // Nothing is handed out from a refused document.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].first, "Kept");
    }
}

TEST(SaveDocument, OnlyTheNecessaryCharactersAreEscaped) {
    // Each pair is the raw text and its written form, quotes included. The slash, 0x7f and
    // non-ASCII letters stay as they are; U+2027 and U+202A are the neighbours of the two escaped
    // separators and show that the escaped range is no wider. The string starting with a zero byte
    // needs its explicit length of 3, or it would end at once.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", R"("plain")"},
        {"\"\\/", R"("\"\\/")"},
        {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\u2027\u2028\u2029\u202a", "\"\u2027\\u2028\\u2029\u202a\""},
        {"林夏 \x7f é", "\"林夏 \x7f é\""},
    };
    for (const auto& [raw, written] : cases) {
        // AppendString adds to the end of its target, so each case starts from an empty string.
        std::string out;
        SaveDocument::AppendString(out, raw);
        EXPECT_EQ(out, written);
    }
}

// Deep equality of records, telling an absent container from an empty one.
template <class T>
bool SameContainer(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    // Compares contents, not addresses, since a record that was read back owns new containers. The
    // check of both pointers comes before the dereference.
    return (!a && !b) || (a && b && *a == *b);
}
// Covers the seven members that appear in KnownDocument. A member added to GameSaveData needs its
// own comparison here, or the random test would not notice its loss.
bool Same(const GameSaveData& a, const GameSaveData& b) {
    return a.gameWeek == b.gameWeek && a.currentScene == b.currentScene &&
           a.currentIndex == b.currentIndex &&
           SameContainer(a.miniGameStateDict, b.miniGameStateDict) &&
           SameContainer(a.itemAvailableDict, b.itemAvailableDict) &&
           SameContainer(a.interactiveStateDict, b.interactiveStateDict) &&
           SameContainer(a.itemList, b.itemList);
}

TEST(SaveDocument, WhatTheWriterWritesTheReaderReadsTheRestIsLeftOut) {
    // Each record holds one thing the reader would refuse, beside one it keeps.
    GameSaveData passed;  // an ObjectChange whose data names no scene passes ""
    // Of the three keys only "Bedroom_Clock" passes KnownScene, so it alone survives.
    passed.miniGameStateDict = std::make_shared<std::map<std::string, bool>>(
        std::map<std::string, bool>{{"", true}, {"Nowhere", true}, {"Bedroom_Clock", true}});
    GameSaveData scene;
    // "Menu" is a known scene but not a story scene, so the writer puts null in its place and
    // keeps the rest of the record.
    scene.currentScene = "Menu";
    GameSaveData items;
    // Unknown numbers stand on both sides of a good one, so the writer has to skip them without
    // losing its place or its commas.
    items.itemList = std::make_shared<std::vector<ItemName>>(
        std::vector{static_cast<ItemName>(28), ItemName::Needle, static_cast<ItemName>(-1)});
    items.itemAvailableDict = std::make_shared<std::map<ItemName, bool>>(
        std::map<ItemName, bool>{{static_cast<ItemName>(99), true}, {ItemName::ears, false}});
    const std::string text = SaveDocument::Write(
        {{"GameManager", passed}, {"TransitionManager", scene}, {"Objects", items}}, Rules);
    SaveDocument::Records records;
    std::string problem;
    // Had a single refused value been written, Read would turn down the whole document, not just
    // that value.
    ASSERT_TRUE(SaveDocument::Read(text, Rules, records, problem)) << problem << "\n" << text;
    std::map<std::string, GameSaveData> byName(records.begin(), records.end());
    EXPECT_EQ(*byName["GameManager"].miniGameStateDict,
              (std::map<std::string, bool>{{"Bedroom_Clock", true}}));
    EXPECT_FALSE(byName["TransitionManager"].currentScene);
    EXPECT_EQ(*byName["Objects"].itemList, std::vector{ItemName::Needle});
    EXPECT_EQ(*byName["Objects"].itemAvailableDict,
              (std::map<ItemName, bool>{{ItemName::ears, false}}));
}

// Random game states, with things not worth keeping mixed in: written, read
// back, they are the kept part of the state; written again, the same bytes.
TEST(SaveDocument, RandomStatesSurviveWriteReadWrite) {
    // The fixed seed makes a failing round repeatable. The standard fixes the sequence of mt19937,
    // and taking a remainder in below keeps the draws the same across standard libraries, which a
    // distribution would not.
    std::mt19937 random(20240611);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Whole characters, so that joined pieces never contain a broken one. The count of 20 is
    // repeated in the call below(20) and must change with this list.
    const std::vector<std::string> pieces = {"a",  "Z",      "_",      " ",    "\"",   "\\", "/",
                                             "\n", "\t",     "\x01",   "\x1f", "\x7f", "é",  "抽",
                                             "屉", "\u2028", "\u2029", "{",    "}",    ":"};
    auto text = [&] {
        std::string out;
        // Draws zero to six pieces, so the empty string turns up too, both as a record name and as
        // a dictionary key.
        for (int i = below(7); i > 0; --i) out += pieces[static_cast<std::size_t>(below(20))];
        return out;
    };
    // Two story scenes, two names that are only known, and two that are neither. The draws below
    // use the count of six directly.
    const std::vector<std::string> scenes = {"Bedroom", "Flower_main", "Bedroom_Clock",
                                             "Menu",    "Nowhere",     ""};
    auto item = [&] { return static_cast<ItemName>(below(32) - 2); };  // -2 to 29: a few unknown
    // The same limits as in the damaged documents. Of the 32 values item can draw, four fall
    // outside: -2, -1, 28 and 29.
    auto known = [](ItemName i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) <= 27; };

    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The first is handed to the writer; the second is what should come back, built alongside
        // it by applying the rules here.
        SaveDocument::Records state, kept;
        std::set<std::string> names;
        for (int r = below(5); r > 0; --r) {
            std::string name = text();
            // Two records of one name would collapse into one member when read back, so a repeated
            // name is skipped and the round just has fewer records.
            if (!names.insert(name).second) continue;
            GameSaveData data, keep;
            // One draw goes into both records. The cast spreads it over the whole signed 32-bit
            // range, so negative numbers occur as well.
            data.gameWeek = keep.gameWeek = static_cast<std::int32_t>(random());
            data.currentIndex = keep.currentIndex = static_cast<std::int32_t>(random());
            if (below(2)) {
                data.currentScene = scenes[static_cast<std::size_t>(below(6))];
                // Otherwise the expected scene stays unset, matching the null that is written for
                // it.
                if (StoryScene(*data.currentScene)) keep.currentScene = data.currentScene;
            }
            if (below(3)) {
                data.miniGameStateDict = std::make_shared<std::map<std::string, bool>>();
                // Created even if no entry survives: a dictionary whose keys are all dropped is
                // written as {}, not null, and Same tells the two apart.
                keep.miniGameStateDict = std::make_shared<std::map<std::string, bool>>();
                for (int i = below(4); i > 0; --i) {
                    const std::string& game = scenes[static_cast<std::size_t>(below(6))];
                    // Drawn once so both maps get the same value. If a key is drawn twice, the
                    // later value wins in both, because whether a key is kept depends on the key
                    // alone.
                    const bool value = below(2);
                    (*data.miniGameStateDict)[game] = value;
                    if (KnownScene(game)) (*keep.miniGameStateDict)[game] = value;
                }
            }
            if (below(3)) {
                data.itemAvailableDict = std::make_shared<std::map<ItemName, bool>>();
                keep.itemAvailableDict = std::make_shared<std::map<ItemName, bool>>();
                for (int i = below(5); i > 0; --i) {
                    const ItemName it = item();
                    const bool value = below(2);
                    (*data.itemAvailableDict)[it] = value;
                    if (known(it)) (*keep.itemAvailableDict)[it] = value;
                }
            }
            if (below(3)) {
                data.interactiveStateDict = std::make_shared<std::map<std::string, bool>>();
                for (int i = below(5); i > 0; --i) (*data.interactiveStateDict)[text()] = below(2);
                // Keys here are free text and none are dropped, so both records can share one
                // container.
                keep.interactiveStateDict = data.interactiveStateDict;
            }
            if (below(3)) {
                data.itemList = std::make_shared<std::vector<ItemName>>();
                keep.itemList = std::make_shared<std::vector<ItemName>>();
                for (int i = below(5); i > 0; --i) {
                    const ItemName it = item();
                    data.itemList->push_back(it);
                    // Unlike the dictionaries, a list keeps duplicates and order. With 5, 28, 5
                    // drawn, 5, 5 is expected.
                    if (known(it)) keep.itemList->push_back(it);
                }
            }
            state.emplace_back(name, data);
            kept.emplace_back(name, keep);
        }

        const std::string written = SaveDocument::Write(state, Rules);
        SaveDocument::Records read;
        std::string problem;
        ASSERT_TRUE(SaveDocument::Read(written, Rules, read, problem)) << problem << "\n"
                                                                       << written;
        std::map<std::string, GameSaveData> byName(read.begin(), read.end());
        // Equal counts, together with finding each expected name below, mean that no record was
        // lost and none was added.
        ASSERT_EQ(byName.size(), kept.size()) << written;
        SaveDocument::Records again;
        for (const auto& [name, keep] : kept) {
            // Must come before the lookups with operator[], which would insert a default record
            // for a missing name.
            ASSERT_TRUE(byName.count(name)) << name;
            EXPECT_TRUE(Same(byName[name], keep)) << name << "\n" << written;
            again.emplace_back(name, byName[name]);
        }
        // The records read back hold only what was kept, so a second write has nothing left to
        // drop and must give the same text.
        EXPECT_EQ(SaveDocument::Write(again, Rules), written);
    }
}

}  // namespace
