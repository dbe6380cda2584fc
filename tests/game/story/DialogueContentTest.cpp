// The game's own conversations: every file reads cleanly in its class, its
// lines fit the panel's two rows, the picture changes land where the story
// turns, and the panel of the test scene keeps taps away from the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/core/StoryScenes.h"
#include "game/story/DialogueBench.h"
#include "game/story/DialogueText.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/BoxCollider2D.h"
#include "tests/game/story/DialogueFixture.h"
#include "tests/support/Game.h"

namespace {

// Each name serves three times: as the registered type, as the stem of the text file and, by
// position, as the entry in the bench's list. The two digits after "Dialog" are also parsed as a
// number further down, so a new name has to keep that form and its place in the order.
const std::vector<std::string> Classes = {
    "Dialog01S01Start",     "Dialog02Guide01",      "Dialog03S01end",   "Dialog04S02Start",
    "Dialog05S02Mid",       "Dialog06S02End",       "Dialog07S03Start", "Dialog08S03Mid01",
    "Dialog09S03Mid02Hide", "Dialog10S03Mid03Hide", "Dialog11S03End01", "Dialog12S03End02"};

// The real game with the dialogue test scene loaded, not saving.
struct RealGame : testsupport::Game {
    // A member, so it exists before the constructor body opens the game and is already capturing
    // while the scene loads.
    platform::LogCapture quiet;
    // Stays null if the constructor does not get a scene, so the tests assert it before using
    // anything inside.
    platform::Scene* scene = nullptr;
    RealGame() : Game("dialogue", Assets::Real) {
        Open({.saving = false});
        scene = Engine().LoadSceneNow("DialogueTest");
    }
    template <class T>
    T* Get(const std::string& path) {
        // The qualifier is needed because this one-argument Get hides the inherited one that takes
        // a scene name.
        return Game::Get<T>("DialogueTest", path);
    }
};

// Width in full-width characters: ASCII and half-width forms count half.
double Width(std::string_view line) {
    double width = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. Skipping them counts each
        // character once, at its first byte: "A林" is four bytes but 0.5 + 1.0 = 1.5 wide.
        if ((byte & 0xC0) == 0x80) continue;
        width += byte < 0x80 ? 0.5 : 1.0;
    }
    return width;
}

TEST(DialogueContent, EveryFileReadsCleanlyAndFitsThePanel) {
    RealGame g;
    ASSERT_TRUE(g.scene);
    auto* label = g.Get<platform::Text>("DialogueCanvas/DialoguePanel/Line");
    auto* rect = g.Get<platform::UiRect>("DialogueCanvas/DialoguePanel/Line");
    ASSERT_TRUE(label && rect);
    // A full-width character is taken to be as wide as the font size, and a part of one does not
    // fit. For example, a label 900 wide at size 40 gives 22.5, so 22 to a row and 44 for the two
    // rows.
    const double perRow = std::floor(rect->size.x / static_cast<double>(label->fontSize));
    ASSERT_GE(rect->size.y, 2.6 * label->fontSize) << "the line label holds two rows";

    struct Expect {
        std::string markers;
        std::size_t least;          // entries at least
        std::vector<int> pictures;  // indices at which a picture changes
    };
    // The markers are the speaker letters a file may use, and an empty picture list means that no
    // picture changes.
    const std::map<std::string, Expect> expect = {
        {"Dialog01S01Start", {"ABC", 3, {3}}},   {"Dialog02Guide01", {"AB", 2, {}}},
        {"Dialog03S01end", {"ABC", 2, {}}},      {"Dialog04S02Start", {"AB", 2, {}}},
        {"Dialog05S02Mid", {"AB", 2, {}}},       {"Dialog06S02End", {"AB", 2, {}}},
        {"Dialog07S03Start", {"AB", 2, {}}},     {"Dialog08S03Mid01", {"AB", 2, {}}},
        {"Dialog09S03Mid02Hide", {"AB", 2, {}}}, {"Dialog10S03Mid03Hide", {"ABC", 2, {}}},
        {"Dialog11S03End01", {"AB", 8, {8}}},    {"Dialog12S03End02", {"ABCD", 68, {61, 67}}},
    };
    for (const auto& name : Classes) {
        SCOPED_TRACE(name);
        // Opened in binary so that a carriage return is not translated away before the check for
        // it below.
        std::ifstream in(std::string(ASSETS_DIR) + "/dialogue/" + name + ".txt", std::ios::binary);
        ASSERT_TRUE(in) << "no dialogue file";
        std::stringstream text;
        text << in.rdbuf();
        const auto entries = DialogueText::SplitEntries(text.str());
        // Throws for a name without an entry, so a class added to the list above must be given its
        // expectations too.
        const Expect& e = expect.at(name);
        EXPECT_GE(entries.size(), e.least);
        // Walk the file as the dialogue does: a marker, then its line.
        std::vector<int> indexAfterLine;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string& entry = entries[i];
            // An entry that is exactly one capital letter names a speaker; anything longer is a
            // spoken line.
            const bool letter = entry.size() == 1 && entry[0] >= 'A' && entry[0] <= 'Z';
            if (letter) {
                EXPECT_NE(e.markers.find(entry[0]), std::string::npos)
                    << "entry " << i << ": speaker " << entry << " would show as text";
                // An assertion rather than an expectation, because the next step moves on to that
                // line and reads it.
                ASSERT_LT(i + 1, entries.size()) << "a speaker with no line at the end";
                ++i;
            }
            // At this point i stands on the spoken line, whether or not a speaker came before it.
            EXPECT_FALSE(entries[i].empty()) << "entry " << i << " would show an empty panel";
            EXPECT_EQ(entries[i].find('\r'), std::string::npos) << "entry " << i;
            EXPECT_LE(Width(entries[i]), 2 * perRow) << "entry " << i << " needs a third row";
            // Records the position reached once this line has been shown. The entries A, hello, B,
            // bye give 2 and 4.
            indexAfterLine.push_back(static_cast<int>(i) + 1);
        }
        // A picture changes where a line ends or where a speaker starts one.
        for (int at : e.pictures) {
            // The first search accepts a position just after a line, the second the position of a
            // line itself. With 2 and 4 recorded, a picture at 2 lands after "hello" and one at 3
            // lands on "bye", since 3 + 1 = 4.
            const bool landed = std::find(indexAfterLine.begin(), indexAfterLine.end(), at) !=
                                    indexAfterLine.end() ||
                                std::find(indexAfterLine.begin(), indexAfterLine.end(), at + 1) !=
                                    indexAfterLine.end();
            EXPECT_TRUE(landed) << "picture at " << at;
        }
    }
}

// Counts pointer-downs on the room's collider.
class Counter : public platform::Component, public platform::ColliderPointerHandler {
public:
    int downs = 0;
    void OnColliderPointerDown() override { ++downs; }
};

TEST(DialogueContent, TheTestScenePlaysEveryConversationAndItsPanelKeepsTapsFromTheRoom) {
    RealGame g;
    ASSERT_TRUE(g.scene);
    auto* bench = g.Get<DialogueBench>("Bench");
    ASSERT_TRUE(bench);
    // The loop below pairs the two lists by index, so their lengths have to agree first.
    ASSERT_EQ(bench->dialogues.size(), Classes.size());
    auto& room = g.scene->AddRoot("RoomThing");
    // The box is centred on the very point tapped below. Were it elsewhere, a count of zero would
    // say nothing about the panel.
    room.SetPosition({960, 370, 0});
    room.AddComponent<platform::BoxCollider2D>().size = {600, 400};
    auto& counter = room.AddComponent<Counter>();
    g.game->Step();
    for (std::size_t i = 0; i < Classes.size(); ++i) {
        SCOPED_TRACE(Classes[i]);
        // A Ref: the flower-room talk destroys its own object when it ends.
        platform::Ref<platform::SceneObject> talk = bench->dialogues[i];
        ASSERT_TRUE(talk);
        // The dialogue must be the first component on its object, and the list of the bench must
        // be in the order of Classes.
        EXPECT_EQ(talk->Components().front()->TypeName(), Classes[i]);
        bench->Play(static_cast<int>(i));
        g.game->Step();
        EXPECT_FALSE(g.scene->Find("ChooserCanvas/Chooser")->ActiveSelf());
        // Two points near opposite corners and the tapped point: some UI element has to cover
        // each, or a tap there could fall through to the room.
        for (platform::Vector2 p : {platform::Vector2{5, 5}, {1915, 1075}, {960, 370}})
            EXPECT_TRUE(g.Engine().Ui().ElementAt(p)) << p.x << "," << p.y;
        int taps = 0;
        // The limit of 400 turns a conversation that never ends into a failure instead of a hang.
        // The reference is tested before ActiveSelf is called, because the object may be gone
        // after any tap.
        for (; taps < 400 && talk && talk->ActiveSelf(); ++taps) g.game->Tap({960, 370});
        // A conversation ends in one of two ways: its object is destroyed, or it is switched off.
        EXPECT_TRUE(!talk || !talk->ActiveSelf()) << "ended";
        EXPECT_GE(taps, 2) << "a tap per line";
        // The count is not reset between conversations, so it has to stay at zero through the
        // whole run.
        EXPECT_EQ(counter.downs, 0) << "a tap reached the room";
        g.game->Step();
        EXPECT_TRUE(g.scene->Find("ChooserCanvas/Chooser")->ActiveSelf());
    }
    // The counterpart to the zeros above: the same tap at the same point does reach the collider
    // once no panel is in the way.
    g.game->Tap({960, 370});  // with the panel gone the room gets the tap
    EXPECT_EQ(counter.downs, 1);
}

TEST(DialogueContent, TheClassesListTheirFieldsUnderTheEditorsHeadingsAndTheStoryFillsThem) {
    testsupport::Game game("dialogue", testsupport::Game::Assets::Real);
    platform::Engine& engine = game.Open({.saving = false});
    // The portraits and references only some classes declare: wherever a story
    // scene places a class, it must give each one that class declares, or a
    // speaker shows no face or the room never changes its picture.
    const std::vector<std::string> optional = {"headNPC2", "headNPC3",  "DialogueLogic",
                                               "render",   "newsprite", "newsprite2"};
    for (const auto& name : Classes) {
        SCOPED_TRACE(name);
        const platform::TypeInfo* info = engine.Types().Find(name);
        ASSERT_TRUE(info);
        // The characters at 6 and 7 are the number, so "Dialog07S03Start" gives 7. Numbers 7 to 12
        // and "Dialog04S02Start" must declare isDone, and the others must not.
        const bool interactive = std::stoi(name.substr(6, 2)) >= 7 || name == "Dialog04S02Start";
        EXPECT_EQ(info->FindField("isDone") != nullptr, interactive);
        if (interactive) {
            // The position matters, not just the presence: requireItem has to be the first field
            // listed.
            EXPECT_EQ(info->fields.at(0).name, "requireItem");
        }
        for (const auto& [field, group] :
             std::vector<std::pair<std::string, std::string>>{{"headImage", "UI组件"},
                                                              {"textLabel", "UI组件"},
                                                              {"textFile", "文本文件"},
                                                              {"textSpeed", "文本文件"},
                                                              {"headPlayer", "头像"},
                                                              {"DialogueUI", "头像"}}) {
            // Asserted because the group is read through this pointer on the next line.
            const platform::FieldInfo* f = info->FindField(field);
            ASSERT_TRUE(f) << field;
            EXPECT_EQ(f->group, group) << field;
        }
    }
    std::string error;
    auto story = engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
    ASSERT_TRUE(story) << error;
    std::set<std::string> placed;
    for (const std::string& scene : story->storyScenes) {
        const std::string file = "scenes/" + scene + ".scene.json";
        auto text = engine.GetAssets().Source().ReadAll(file);
        ASSERT_TRUE(text) << file;
        // A lambda cannot refer to itself by name, so it is passed in as its own first argument.
        // The stated return type lets it call itself before its body is complete.
        auto walk = [&](auto& self, const nlohmann::json& object) -> void {
            // An object without components, or without children further down, yields an empty
            // array and is simply passed over.
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                const std::string type = component.value("type", "");
                if (std::find(Classes.begin(), Classes.end(), type) == Classes.end()) continue;
                placed.insert(type);
                // Found for certain here: the type is one of Classes, and the loop above asserted
                // that each of them is registered.
                const platform::TypeInfo* info = engine.Types().Find(type);
                for (const auto& field : optional) {
                    // Only what the class itself declares is demanded, so a scene need not supply
                    // a portrait the class has no field for.
                    if (!info->FindField(field)) continue;
                    EXPECT_TRUE(component.contains(field) && !component[field].is_null())
                        << file << ": " << type << " without " << field;
                }
            }
            for (const auto& child : object.value("children", nlohmann::json::array()))
                self(self, child);
        };
        // The last two arguments make malformed JSON throw, which fails the test, and let scene
        // files contain comments.
        const auto json = nlohmann::json::parse(*text, nullptr, true, true);
        for (const auto& object : json.at("objects")) walk(walk, object);
    }
    // Each of the twelve is in the story at least once: the walk above saw them all.
    EXPECT_EQ(placed.size(), Classes.size());
}

}  // namespace
