// The game's content as a whole, read from assets/: every file a scene names
// is there, every sound the code or the scenes name has a clip, and every item
// of the catalogue has an icon, a name the font can show, a place in the world
// and a use, and every story scene can be reached from the first one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "app/Registration.h"
#include "game/core/Globals.h"
#include "game/core/StoryScenes.h"
#include "game/inventory/ItemDataList.h"
#include "game/story/Dialog01S01Start.h"
#include "game/story/Dialog02Guide01.h"
#include "game/story/Dialog03S01end.h"
#include "game/story/Dialog04S02Start.h"
#include "game/story/Dialog05S02Mid.h"
#include "game/story/Dialog06S02End.h"
#include "game/story/Dialog07S03Start.h"
#include "game/story/Dialog08S03Mid01.h"
#include "game/story/Dialog09S03Mid02Hide.h"
#include "game/story/Dialog10S03Mid03Hide.h"
#include "game/story/Dialog11S03End01.h"
#include "game/story/Dialog12S03End02.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlFontCheck.h"
#include "platform/world/DrawList.h"

namespace {

namespace fs = std::filesystem;

// One component of a scene file, with where it sits.
struct Placed {
    std::string scene;
    std::string object;  // path from the scene root
    // Points into the JSON held by Content::scenes, so it is valid only while that Content lives
    // and the scene's arrays are not changed.
    const nlohmann::json* component;
};

// Parses the scene files once and flattens their object trees into one list of components, so that
// a test can loop over the components without walking the trees itself. The list holds pointers
// into `scenes`, so a copied Content would still point into the one it was copied from.
class Content {
public:
    Content() {
        for (const auto& entry : fs::directory_iterator(fs::path(ASSETS_DIR) / "scenes")) {
            const std::string file = entry.path().filename().string();
            if (!file.ends_with(".scene.json")) continue;
            const std::string name =
                file.substr(0, file.size() - std::string(".scene.json").size());
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            // The arguments ask for no exceptions and for comments to be skipped. A malformed file
            // therefore becomes a discarded value: it stays in the map under its name but adds no
            // components, because contains() is false on it.
            scenes[name] = nlohmann::json::parse(text.str(), nullptr, false, true);
        }
        for (const auto& [name, json] : scenes)
            if (json.contains("objects"))
                for (const auto& object : json["objects"]) Walk(name, "", object);
    }

    std::map<std::string, nlohmann::json> scenes;
    std::vector<Placed> components;

    // A component without a "type" counts as type "", so it is found by no real type name.
    std::vector<Placed> OfType(const std::string& type) const {
        std::vector<Placed> found;
        for (const Placed& p : components)
            if ((*p.component).value("type", "") == type) found.push_back(p);
        return found;
    }

private:
    void Walk(const std::string& scene, const std::string& parent, const nlohmann::json& object) {
        // A root object's path is its bare name, and a child adds a slash and its own: "Shelf",
        // then "Shelf/Tile1".
        const std::string path = (parent.empty() ? "" : parent + "/") + object.value("name", "");
        if (object.contains("components"))
            for (const auto& component : object["components"])
                components.push_back({scene, path, &component});
        if (object.contains("children"))
            for (const auto& child : object["children"]) Walk(scene, path, child);
    }
};

// Every string below `json`, with the field it stands in.
void Strings(const nlohmann::json& json, const std::string& field,
             const std::function<void(const std::string&, const std::string&)>& visit) {
    // Only values are visited, not object keys. The elements of an array are reported under the
    // array's own field name, and a bare string at the top under the name first passed in.
    if (json.is_string()) visit(field, json.get<std::string>());
    if (json.is_object())
        for (const auto& [key, value] : json.items()) Strings(value, key, visit);
    if (json.is_array())
        for (const auto& value : json) Strings(value, field, visit);
}

// UTF-8 to code points; the names are our own, well-formed text.
std::vector<char32_t> Utf32(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow, and the mask on the next line
        // keeps its payload bits: 0x1F for one, 0x0F for two, 0x07 for three. For E9 A2 9C,
        // `extra` is 2 and c goes 0x9, 0x262, 0x989C.
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        // The second condition keeps a character cut off at the end of the text from being read
        // past the end.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Goes by the ending alone and is case-sensitive, so "a.PNG" would not count as a file name.
bool IsAssetFile(const std::string& text) {
    for (const char* suffix : {".svg", ".png", ".ogv", ".ogg", ".wav", ".txt", ".json"})
        if (text.ends_with(suffix)) return true;
    return false;
}

TEST(ContentCheck, EveryFileAndClipThatTheScenesAndTheCodeNameIsThere) {
    Content content;
    // Shows that the scene folder was really read; with no scenes the loop below would check
    // nothing.
    ASSERT_TRUE(content.scenes.count("Bedroom"));
    platform::HeadlessGame game({ASSETS_DIR, "", 1.0 / 60});
    auto& assets = game.GetEngine().GetAssets();
    int files = 0;
    for (const auto& [name, json] : content.scenes) {
        // The constructor lets malformed JSON through in silence, so this is where it is reported,
        // before its strings are walked.
        ASSERT_FALSE(json.is_discarded()) << name << ": not valid JSON";
        // The two checks are independent: a string that starts with "Music/" and also ends in a
        // file suffix must pass both, once as a path under assets/ and once as a clip name.
        Strings(json, "", [&](const std::string& field, const std::string& text) {
            if (IsAssetFile(text)) {
                ++files;
                EXPECT_TRUE(fs::is_regular_file(fs::path(ASSETS_DIR) / text))
                    << name << ": " << field << " names " << text << ", which is not in assets/";
            }
            if (text.starts_with("Music/")) {
                EXPECT_TRUE(assets.LoadClip(text)) << name << ": " << field << " names the clip "
                                                   << text << ", which does not load";
            }
        });
    }
    // Counts mentions, not distinct files. The floor makes the test fail if the walk stops finding
    // file names, when it would otherwise pass with nothing checked.
    EXPECT_GT(files, 100);
    // The list is written out by hand, so this loop covers a new sound constant only once it is
    // added here.
    for (std::string_view path :
         {Globals::BGM_main,          Globals::BGM_S01,        Globals::BGM_S02,
          Globals::BGM_S03,           Globals::BGM_S04,        Globals::sound_Click,
          Globals::sound_combine,     Globals::sound_draw,     Globals::sound_drinkwater,
          Globals::sound_electric,    Globals::sound_firelose, Globals::sound_glass,
          Globals::sound_opendoor,    Globals::sound_pickup,   Globals::sound_putin,
          Globals::sound_stepcastle,  Globals::sound_Trans,    Globals::sound_TurningKey,
          Globals::sound_unlock,      Globals::sound_use_item, Globals::sound_keypress,
          Globals::sound_puzzlepress, Globals::sound_gunfire,  Globals::sound_dia})
        EXPECT_TRUE(assets.LoadClip(std::string(path)))
            << "Globals names " << path << ", which has no clip";
}

TEST(ContentCheck, EveryItemHasAnIconAPlaceInTheWorldAndAUse) {
    Content content;
    platform::HeadlessGame game({ASSETS_DIR, "", 1.0 / 60});
    RegisterAllTypes(game.GetEngine().Types());
    std::string error;
    auto catalogue =
        game.GetEngine().GetAssets().LoadData<ItemDataList>("data/ItemDataList.json", error);
    ASSERT_TRUE(catalogue) << error;

    std::map<std::string, std::string> placedIn, usedIn;  // item -> first scene/object
    // emplace leaves an existing key alone, so an item placed several times keeps the first place
    // found, which is enough for the messages below.
    for (const Placed& p : content.OfType("Item"))
        placedIn.emplace((*p.component).value("itemName", ""), p.scene + "/" + p.object);
    // Only these two fields count as a use. A component that takes an item through a field of
    // another name has to be added here, or its item is reported as used nowhere.
    for (const Placed& p : content.components)
        for (const char* field : {"requireItem", "requireItem01"})
            if (p.component->contains(field))
                usedIn.emplace((*p.component)[field].get<std::string>(), p.scene + "/" + p.object);

    std::vector<char32_t> shown;  // the characters of the items' names in the tooltip
    for (const auto& [name, item] : platform::EnumTraits<ItemName>::Entries()) {
        // None stands for no item, so it needs no icon, place or use.
        if (item == ItemName::None) continue;
        const std::string itemName(name);
        const std::string displayName(ItemDisplayName(item));
        EXPECT_FALSE(displayName.empty()) << itemName << " has no name to show";
        // The characters of all names are gathered first so that the font is examined once, after
        // the loop. Repeated characters are left in.
        for (char32_t c : Utf32(displayName)) shown.push_back(c);
        const ItemDetails* details = catalogue->GetItemDetails(item);
        // The pointer is tested before the sprite, so an item with no catalogue entry is reported
        // here rather than read through null.
        EXPECT_TRUE(details && details->itemSprite) << itemName << " has no icon in the catalogue";
        EXPECT_TRUE(placedIn.count(itemName)) << itemName << " lies nowhere in the world";
        EXPECT_TRUE(usedIn.count(itemName)) << itemName << " is used nowhere";
    }
    // Opened as binary so that the font's bytes arrive unchanged on platforms that translate line
    // endings in text files.
    std::ifstream font(fs::path(ASSETS_DIR) / "fonts/NotoSansCJKsc-Subset.otf", std::ios::binary);
    std::ostringstream fontBytes;
    fontBytes << font.rdbuf();
    // A result that tests false means that the check itself failed, with the reason in `error`; an
    // empty list means that no character is lacking.
    auto missing = platform::MissingGlyphs(fontBytes.str(), shown, error);
    ASSERT_TRUE(missing) << error;
    for (char32_t c : *missing)
        ADD_FAILURE() << "the font lacks U+" << std::hex << static_cast<unsigned>(c)
                      << ", shown in an item's name";
    // Nothing in the world is an item the catalogue does not know, nor asks for one.
    for (const auto& map : {placedIn, usedIn})
        for (const auto& [itemName, where] : map)
            EXPECT_TRUE(itemName == "None" ||
                        platform::EnumFromName<ItemName>(itemName).has_value())
                << where << " names the unknown item " << itemName;
}

// Where a component placed in a scene leads: the scene names that its fields
// give (exits, close-up markers) or that its class fixes (talks, two scripts).
std::vector<std::string> Leads(const nlohmann::json& component) {
    // Keyed by the type name as scene files write it. A class that changes scene by a target in
    // code needs an entry here: without one its way out is unknown to the search, and scenes
    // reached only through it are reported as unreachable.
    static const std::map<std::string, std::string> fixed = {
        {"Dialog01S01Start", std::string(Dialog01S01Start::rules.target)},
        {"Dialog02Guide01", std::string(Dialog02Guide01::rules.target)},
        {"Dialog03S01end", std::string(Dialog03S01end::rules.target)},
        {"Dialog04S02Start", std::string(Dialog04S02Start::rules.target)},
        {"Dialog05S02Mid", std::string(Dialog05S02Mid::rules.target)},
        {"Dialog06S02End", std::string(Dialog06S02End::rules.target)},
        {"Dialog07S03Start", std::string(Dialog07S03Start::rules.target)},
        {"Dialog08S03Mid01", std::string(Dialog08S03Mid01::rules.target)},
        {"Dialog09S03Mid02Hide", std::string(Dialog09S03Mid02Hide::rules.target)},
        {"Dialog10S03Mid03Hide", std::string(Dialog10S03Mid03Hide::rules.target)},
        {"Dialog11S03End01", std::string(Dialog11S03End01::rules.target)},
        {"Dialog12S03End02", std::string(Dialog12S03End02::rules.target)},
        // The photo's way into its memory, and the closing video's way back.
        {"S2_PhotoTalk", "Flower_PhotoTalk"},
        {"S0_logicEnd", std::string(StoryScenes::Menu)},
    };
    const std::string type = component.value("type", "");
    std::vector<std::string> leads;
    // An exit without a target yields "" rather than being dropped. If its scene is reached, ""
    // joins the reached names and fails the last loop of the story test, since no file has that
    // name.
    if (type == "Teleport") leads.push_back(component.value("sceneToGO", ""));
    if (type == "MiniGame") leads.push_back(component.value("gameName", ""));
    // An empty fixed target means that the class leads nowhere by itself, so it adds no edge.
    if (auto it = fixed.find(type); it != fixed.end() && !it->second.empty())
        leads.push_back(it->second);
    return leads;
}

TEST(ContentCheck, EveryStorySceneIsReachedFromTheOpeningAndTheStoryEndsInTheMenu) {
    Content content;
    std::string start;
    // The opening scene is read from the persistent scene's data, so the search starts where the
    // game is set to start; without such a component `start` stays empty and the assertion fails.
    for (const Placed& p : content.OfType("TransitionManager"))
        if (p.scene == StoryScenes::Persistent) start = (*p.component).value("startScene", "");
    ASSERT_EQ(start, "Opening") << "a new game should begin with the opening";

    // The ways out as a directed graph, from a scene to the scenes it leads to. Conditions on a
    // way, such as a lock or an inactive object, are not looked at, so being reached means that a
    // way exists, not that it is open.
    std::map<std::string, std::set<std::string>> edges;
    for (const Placed& p : content.components)
        for (const std::string& to : Leads(*p.component)) edges[p.scene].insert(to);
    std::set<std::string> reached{start};
    std::vector<std::string> todo{start};
    // A depth-first search. A name is queued only when it is first inserted into `reached`, so
    // scenes that lead back to each other do not keep the loop going: with A to B and B to A, B
    // finds A already present and the search ends.
    while (!todo.empty()) {
        // Taken by value because pop_back destroys the element, and the name is still needed after
        // it.
        const std::string scene = todo.back();
        todo.pop_back();
        for (const std::string& to : edges[scene])
            if (reached.insert(to).second) todo.push_back(to);
    }
    platform::HeadlessGame game({ASSETS_DIR, "", 1.0 / 60});
    RegisterAllTypes(game.GetEngine().Types());
    std::string error;
    auto story = game.GetEngine().GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
    ASSERT_TRUE(story) << error;
    ASSERT_FALSE(story->storyScenes.empty());
    for (const std::string& name : story->storyScenes) {
        EXPECT_TRUE(content.scenes.count(name)) << name << " has no scene file";
        EXPECT_TRUE(reached.count(name)) << name << " cannot be reached from " << start;
    }
    EXPECT_TRUE(reached.count(std::string(StoryScenes::Menu))) << "the story never leads back";
    // This goes the other way from the loop above: not whether each story scene is reached, but
    // whether each reached name is a scene at all, which catches a mistyped target.
    for (const std::string& name : reached)
        EXPECT_TRUE(content.scenes.count(name))
            << "a way leads to " << name << ", a scene with no file";
}

// A dashed ring is how the pictures mark a place where an item goes: drawn in
// a scene where no object takes an item, it is a target that does nothing.
TEST(ContentCheck, ADashedRingIsDrawnOnlyInASceneThatTakesItems) {
    Content content;
    std::map<std::string, bool> takesItems;
    std::map<std::string, std::set<std::string>> pictures;
    std::function<void(const std::string&, const nlohmann::json&)> walk =
        [&](const std::string& scene, const nlohmann::json& object) {
            if (object.value("tag", "") == "Interactive") takesItems[scene] = true;
            // Strings descends into children, so a call on one top-level object collects the
            // pictures of its whole subtree. The set keeps a picture used twice in a scene from
            // being searched twice.
            Strings(object, "", [&](const std::string&, const std::string& value) {
                if (value.ends_with(".svg")) pictures[scene].insert(value);
            });
        };
    for (const auto& [scene, json] : content.scenes)
        if (json.contains("objects"))
            for (const auto& object : json["objects"]) walk(scene, object);
    // [^>]* cannot leave the tag, so the dash setting must belong to the circle itself. A dashed
    // path or a dashed ellipse does not match.
    const std::regex ring(R"(<circle[^>]*stroke-dasharray)");
    for (const auto& [scene, used] : pictures) {
        // The persistent UI's mark of the held item shows over every room.
        if (takesItems[scene] || scene == "Persistent") continue;
        // Judged once for each scene: a picture that is right in a room that takes items still
        // fails in another room that takes none.
        for (const std::string& picture : used) {
            std::ifstream in(fs::path(ASSETS_DIR) / picture);
            std::ostringstream text;
            text << in.rdbuf();
            EXPECT_FALSE(std::regex_search(text.str(), ring))
                << picture << " in " << scene << ", where nothing takes an item";
        }
    }
}

// A talk reads every tap: its panel must carry a full-screen catcher that
// takes the pointer, so that the same tap reaches nothing below it.
TEST(ContentCheck, EveryConversationPanelHasAFullScreenInputCatcher) {
    Content content;
    // Follows a slash-separated path one name at a time. It is a std::function because it calls
    // itself, and it captures by reference so that the call finds the finished object. The pointer
    // it returns leads into the array passed in, which must outlive it.
    std::function<const nlohmann::json*(const nlohmann::json&, const std::string&)> find =
        [&](const nlohmann::json& objects, const std::string& path) -> const nlohmann::json* {
        const auto slash = path.find('/');
        for (const auto& object : objects)
            if (object.value("name", "") == path.substr(0, slash)) {
                // The first object with the name decides. If the rest of the path is not below it,
                // the answer is null, even when a later sibling has the same name.
                if (slash == std::string::npos) return &object;
                return object.contains("children")
                           ? find(object["children"], path.substr(slash + 1))
                           : nullptr;
            }
        return nullptr;
    };
    int panels = 0;
    for (const Placed& p : content.components) {
        const nlohmann::json& talk = *p.component;
        // Both conditions are needed: a type whose name merely starts with "Dialog" but names no
        // panel has nothing to check.
        if (!talk.value("type", "").starts_with("Dialog") || !talk.contains("DialogueUI")) continue;
        const std::string at = p.scene + ": " + p.object + " (" + talk.value("type", "") + ")";
        const nlohmann::json* panel =
            find(content.scenes[p.scene]["objects"], talk["DialogueUI"].get<std::string>());
        // Stops the test here, since the panel is read through this pointer below.
        ASSERT_TRUE(panel) << at;
        ++panels;
        bool caught = false;
        // Only the panel's direct children are tried, not the panel itself or anything deeper. A
        // catcher may leave raycastTarget out, which counts as true, but its size must be given as
        // exactly 1920 by 1080. value() returns a copy, which the range-for keeps alive for the
        // loop.
        for (const auto& child : panel->value("children", nlohmann::json::array()))
            for (const auto& c : child.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "UiRect" && c.value("raycastTarget", true) &&
                    c.value("size", nlohmann::json::array()) == nlohmann::json({1920, 1080}))
                    caught = true;
        EXPECT_TRUE(caught) << at << ": its panel has no full-screen catcher";
    }
    // Keeps the test from passing with hardly any panels found, as it would if the field or the
    // type prefix were renamed.
    EXPECT_GT(panels, 10);
}

// The grey board piece on any slot of the flower room's board is a near miss:
// the line says its colour is what is wrong, not that it does not belong.
TEST(ContentCheck, TheGreyPieceOnEveryBoardSlotSaysItsColourIsWrong) {
    Content content;
    std::ifstream in(fs::path(ASSETS_DIR) / "data/WrongTryLines.json");
    const nlohmann::json lines = nlohmann::json::parse(in, nullptr, false, true);
    // Returns the line of the first entry that lists both the item and the wanted one, or "" when
    // none does. Each entry must have "items" and "wants", because they are read from const JSON
    // without a check that they exist.
    auto lineFor = [&](const std::string& item, const std::string& wanted) -> std::string {
        for (const auto& miss : lines.value("nearMisses", nlohmann::json::array())) {
            const auto& items = miss["items"];
            const auto& wants = miss["wants"];
            if (std::find(items.begin(), items.end(), item) != items.end() &&
                std::find(wants.begin(), wants.end(), wanted) != wants.end())
                return miss.value("line", "");
        }
        return "";
    };
    int slots = 0;
    for (const Placed& p : content.components) {
        const std::string wanted = (*p.component).value("requireItem", "");
        // The slot that wants the grey piece itself is left out, since there it is the right piece
        // and not a near miss.
        if (p.scene != "Flower_main" || !wanted.starts_with("Puzzle0") || wanted == "Puzzle02Gery")
            continue;
        ++slots;
        // A slot covered by no near miss gets an empty line, in which nothing is found, so it
        // fails here as well.
        EXPECT_NE(lineFor("Puzzle02Gery", wanted).find("颜色不对"), std::string::npos) << p.object;
    }
    // Pins the number of slots, so that a renamed scene or item cannot leave the loop with nothing
    // to check.
    EXPECT_EQ(slots, 5);
}

// A file that cannot be opened gives an empty string, so callers see a search that finds nothing
// rather than an error.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(fs::path(ASSETS_DIR) / path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The body colours of the books a shelf picture draws (rects taller than
// wide), left to right.
std::vector<std::string> BookColours(const std::string& svg) {
    // Keyed by x, so the colours come out left to right whatever order the picture draws its rects
    // in.
    std::map<double, std::string> byX;
    const std::regex rect(R"re(<rect [^>]*>)re");
    // The leading space character keeps longer attribute names out: without it, stroke-width="2"
    // would be read as a width and rx="4" as an x.
    const std::regex number(R"re(\s(x|width|height)="([\d.]+)")re");
    const std::regex fill(R"re(fill="(#[0-9a-fA-F]{6})")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
         ++it) {
        // Kept in a named string because the iterators and the match below point into it; a
        // temporary would be gone while they are still in use.
        const std::string tag = it->str();
        // An attribute that the tag lacks reads as 0 from this map, so a rect without a width is
        // dropped by the size test and one without an x counts as standing at 0.
        std::map<std::string, double> at;
        for (auto n = std::sregex_iterator(tag.begin(), tag.end(), number);
             n != std::sregex_iterator(); ++n)
            at[(*n)[1]] = std::stod((*n)[2]);
        // With a width of 40 the height must reach 60: a 40 by 50 rect is dropped and a 40 by 60
        // one is kept.
        std::smatch colour;
        // A book's body: opaque, at least 30 wide and half again as tall.
        if (tag.find("fill-opacity") != std::string::npos ||
            !std::regex_search(tag, colour, fill) || at["width"] < 30 ||
            at["height"] < 1.5 * at["width"])
            continue;
        // The first rect at an x wins, so a later one drawn over the same book at the same x does
        // not replace its colour.
        byX.try_emplace(at["x"], colour[1]);
    }
    std::vector<std::string> colours;
    for (const auto& [x, colour] : byX) colours.push_back(colour);
    return colours;
}

// An object of a scene, placed in the world: its collider's rect (reference
// pixels), its picture's rect and sorting order.
struct Laid {
    std::string path;
    std::string tag;
    // Says whether `hit` means anything; `picture` does the same for `drawn` and `order`.
    bool collider = false;
    platform::Rect hit;
    bool picture = false;
    platform::Rect drawn;
    int order = 0;
};

// Works out from the JSON alone where an object and its descendants stand, without loading the
// scene, and appends each to `out` with parents before their children. Positions are relative to
// the parent, so `origin` is the parent's place in the world and {0, 0} for a root object.
void Lay(const nlohmann::json& object, const std::string& parent, platform::Vector2 origin,
         std::vector<Laid>& out) {
    const std::string path = (parent.empty() ? "" : parent + "/") + object.value("name", "");
    platform::Vector2 at = origin;
    // Under a parent at {400, 300}, a position of {50, -20} gives {450, 280}. An object without a
    // position stands where its parent does.
    if (object.contains("position")) {
        at.x += object["position"][0].get<float>();
        at.y += object["position"][1].get<float>();
    }
    Laid laid;
    laid.path = path;
    laid.tag = object.value("tag", "");
    bool ui = false;
    for (const auto& c : object.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        if (type == "UiRect" || type == "Canvas") ui = true;
        // Repeats the class's default size and the arithmetic of BoxCollider2D::WorldRect, so a
        // change to either has to be made here too.
        if (type == "BoxCollider2D") {
            const auto size = c.value("size", nlohmann::json::array({100, 100}));
            const auto offset = c.value("offset", nlohmann::json::array({0, 0}));
            laid.collider = true;
            laid.hit = {at.x + offset[0].get<float>() - size[0].get<float>() / 2,
                        at.y + offset[1].get<float>() - size[1].get<float>() / 2,
                        size[0].get<float>(), size[1].get<float>()};
        }
        if (type == "SpriteRenderer" && c.contains("sprite")) {
            std::smatch m;
            // Held in a named string because the match `m` points into it.
            const std::string svg = ReadAsset(c["sprite"].get<std::string>());
            if (std::regex_search(
                    svg, m,
                    std::regex(R"re(<svg[^>]*?\swidth="([\d.]+)"[^>]*?\sheight="([\d.]+)")re"))) {
                float w = std::stof(m[1]), h = std::stof(m[2]);
                // The component's own size wins over the one in the picture's header, but the
                // header must still match: if it does not, the object is left without a picture.
                if (c.contains("size")) {
                    w = c["size"][0].get<float>();
                    h = c["size"][1].get<float>();
                }
                laid.picture = true;
                laid.drawn = {at.x - w / 2, at.y - h / 2, w, h};
                laid.order = c.value("sortingOrder", 0);
            }
        }
    }
    // Returns before the children are visited, so everything below a UI object is left out along
    // with it.
    if (ui) return;  // UI is laid out by its canvas, not here
    out.push_back(laid);
    for (const auto& child : object.value("children", nlohmann::json::array()))
        Lay(child, path, at, out);
}

// The comparisons are strict, so rects that only share an edge do not overlap: {0, 0, 10, 10} and
// {10, 0, 10, 10} are clear of each other.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The flower room's pictures agree with its close-ups and texts: the shelf
// shows the close-up's five books in its colours (in the solved order once
// solved), the dye has the colour the grey piece comes out in, the wall
// clock's hands stand at twelve as the closing talk says, and the reagent is
// named where it hangs, on the ladder.
TEST(ContentCheck, TheRoomsPicturesAgreeWithTheirCloseUpsAndTexts) {
    Content content;
    // Maps the value of each close-up tile to the colour of the book it shows, which lets the
    // solution string be turned into a row of colours.
    std::map<int, std::string> bookOfValue;
    for (const Placed& p : content.OfType("PositionController")) {
        if (p.scene != "Flower_Bookshelf") continue;
        // The component list holds only paths, so the tile is looked up again by its path to get
        // at its sprite. Just one level below the root objects is searched.
        const nlohmann::json* tile = nullptr;
        for (const auto& object : content.scenes[p.scene]["objects"])
            if (object.contains("children"))
                for (const auto& child : object["children"])
                    if (p.object == object.value("name", "") + "/" + child.value("name", ""))
                        tile = &child;
        ASSERT_TRUE(tile) << p.object;
        for (const auto& c : (*tile)["components"])
            if (c.value("type", "") == "SpriteRenderer")
                bookOfValue[(*p.component).value("value", 0)] =
                    BookColours(ReadAsset(c["sprite"].get<std::string>())).at(0);
    }
    std::string solved;
    for (const Placed& p : content.components)
        if (p.scene == "Flower_Bookshelf" && (*p.component).contains("correctString"))
            solved = (*p.component)["correctString"];
    // Two tiles with the same value would share one key, so this also proves that the five values
    // are distinct.
    ASSERT_EQ(bookOfValue.size(), 5u);
    ASSERT_EQ(solved.size(), 5u);
    std::vector<std::string> inOrder;
    // Each character of the solution is the value of one tile: a string "31425" would take the
    // books valued 3, 1, 4, 2 and 5. A value that no tile has makes at() throw, which fails the
    // test.
    for (char digit : solved) inOrder.push_back(bookOfValue.at(digit - '0'));
    // This comparison depends on the order and so has to come before `inOrder` is sorted below.
    EXPECT_EQ(BookColours(ReadAsset("images/flower/books_ordered.svg")), inOrder);
    std::vector<std::string> shuffled = BookColours(ReadAsset("images/flower/books_shuffled.svg"));
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(inOrder.begin(), inOrder.end());
    // With both sides sorted, only the colours and how often each occurs are compared, because the
    // shuffled shelf may have them in a different order.
    EXPECT_EQ(shuffled, inOrder);

    const std::regex fill(R"re(<path [^>]*fill="(#[0-9a-fA-F]{6})")re");
    std::smatch piece;
    // Needs a name of its own, since `piece` points into it and is read in the loop below.
    const std::string coloured = ReadAsset("images/world/Puzzle02.svg");
    ASSERT_TRUE(std::regex_search(coloured, piece, fill));
    // The colour is searched for as text, so the dye pictures must write the hex digits in the
    // same case as the piece does.
    for (const char* dye : {"images/world/shaoping.svg", "images/flower/bowl_dye.svg"})
        EXPECT_NE(ReadAsset(dye).find(piece[1].str()), std::string::npos)
            << dye << " is not the colour of the dyed piece, " << piece[1];

    // Captures both ends of the hand's line, start x and y and then end x and y. With y growing
    // downwards, a hand at twelve keeps its x and ends at a smaller y: "M50 50 L50 20" passes. The
    // x values are compared as text, so 50 and 50.0 would count as different.
    const std::regex hand(R"re(<path d="M([\d.]+) ([\d.]+) L([\d.]+) ([\d.]+)")re");
    for (const char* placed :
         {"images/bedroom/clock_hour_placed.svg", "images/bedroom/clock_min_placed.svg"}) {
        const std::string svg = ReadAsset(placed);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, hand)) << placed;
        EXPECT_TRUE(m[1] == m[3] && std::stod(m[4]) < std::stod(m[2]))
            << placed << ": the hand does not point at twelve";
    }

    // The hints say the reagent is on the ladder: it hangs within the ladder's picture.
    std::vector<Laid> laid;
    for (const auto& object : content.scenes["Flower_main"]["objects"])
        Lay(object, "", {0, 0}, laid);
    // Points into `laid`, which must not grow from here on.
    const Laid* ladder = nullptr;
    for (const Laid& l : laid)
        if (l.path == "Ladder") ladder = &l;
    ASSERT_TRUE(ladder && ladder->picture);
    for (const Laid& l : laid)
        if (l.path == "Ladder/Reagent" || l.path == "Ladder/PiscesSign") {
            // The middle of the collider, not of the picture, has to lie inside the ladder's
            // picture, so the place to tap may stick out over the edge.
            const platform::Vector2 middle{l.hit.x + l.hit.width / 2, l.hit.y + l.hit.height / 2};
            EXPECT_TRUE(ladder->drawn.Contains(middle)) << l.path << " is not on the ladder";
        }
    EXPECT_NE(ReadAsset("data/Hints.json").find("梯子上的药水"), std::string::npos);
}

// What can be tapped in a room lies clear of the corner buttons and the
// inventory bar (the reagent once sat under 菜单 on top of the bookshelf); the
// flower room's board slots draw above the vases, whose flowers rise in front
// of the board.
TEST(ContentCheck, ThingsToTapLieClearOfTheButtonsAndTheBoardAboveTheFlowers) {
    Content content;
    std::vector<platform::Rect> buttons;
    for (const auto& object : content.scenes["Persistent"]["objects"])
        if (object.value("name", "") == "UICanvas" || object.value("name", "") == "InventoryCanvas")
            for (const auto& group : object["children"]) {
                // The corner buttons and the bar; the panels they open cover the room anyway.
                if (group.value("name", "") != "StoryButtons" && group.value("name", "") != "Bar")
                    continue;
                // The group and its direct children are put in one list, with the group first, so
                // that a bar that is itself a group and the buttons inside a group go through the
                // same test.
                std::vector<nlohmann::json> elements = {group};
                for (const auto& child : group.value("children", nlohmann::json::array()))
                    elements.push_back(child);
                for (const auto& e : elements)
                    for (const auto& c : e.value("components", nlohmann::json::array()))
                        if (c.value("type", "") == "UiRect" && e.contains("position") &&
                            (e.value("name", "").ends_with("Button") ||
                             e.value("name", "") == "Bar")) {
                            const float w = c["size"][0], h = c["size"][1];
                            float x = e["position"][0], y = e["position"][1];
                            // A child's position is relative to its group, while the group's own
                            // must not be added twice, so the first element is told apart by its
                            // address. A child at {80, 0} in a group at {1700, 60} has its centre
                            // at {1780, 60}; at 120 by 60 its rect is {1720, 30, 120, 60}.
                            if (&e != &elements.front() && group.contains("position")) {
                                x += group["position"][0].get<float>();
                                y += group["position"][1].get<float>();
                            }
                            buttons.push_back({x - w / 2, y - h / 2, w, h});
                        }
            }
    // Fewer would mean that the names searched for above no longer match the persistent scene, and
    // the overlap checks would compare against too little.
    ASSERT_GE(buttons.size(), 5u);  // the four corner buttons and the bar
    std::ifstream list(fs::path(ASSETS_DIR) / "data/StoryScenes.json");
    const nlohmann::json stories = nlohmann::json::parse(list, nullptr, false, true);
    for (const auto& scene : stories["storyScenes"]) {
        std::vector<Laid> laid;
        for (const auto& object : content.scenes[scene.get<std::string>()]["objects"])
            Lay(object, "", {0, 0}, laid);
        for (const Laid& thing : laid) {
            // Colliders with other tags are left out. Whether an object starts active is not
            // looked at, so things that appear later in the game must be clear of the buttons too.
            if (!thing.collider || (thing.tag != "Item" && thing.tag != "Interactive")) continue;
            const std::string at = scene.get<std::string>() + ": " + thing.path;
            for (const platform::Rect& b : buttons) EXPECT_FALSE(Overlap(thing.hit, b)) << at;
        }
        if (scene != "Flower_main") continue;
        // Both count inside the pair loop below: `slots` goes up for each pair of a vase and a
        // slot, and `vases` only when the slot is BoardSlot1, which is once for each vase.
        int vases = 0, slots = 0;
        for (const Laid& v : laid)
            if (v.path.starts_with("Vase") && v.path.find('/') == std::string::npos && v.picture)
                for (const Laid& slot : laid)
                    if (slot.path.starts_with("BoardSlot") && slot.picture) {
                        // Strictly greater, because equal orders would leave it to tree order
                        // which of the two is drawn on top.
                        EXPECT_GT(slot.order, v.order) << slot.path << " under " << v.path;
                        ++slots;
                        vases += slot.path == "BoardSlot1";
                    }
        EXPECT_EQ(vases, 4);
        // Four vases times five slots makes twenty pairs, so a missing or renamed vase or slot
        // fails here instead of going unchecked.
        EXPECT_EQ(slots, 20);
    }
}

}  // namespace
