// Every story scene and the menu laid out at phone and desktop window sizes:
// each button and slot a thumb can hit, each UI text readable, nothing that
// takes a tap covered by or overlapping another, everything on the screen.
// Also the request to turn an upright phone, and the bar hidden during a talk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "game/comfort/DialogueLog.h"
#include "game/comfort/GameSettings.h"
#include "game/comfort/HintBook.h"
#include "game/comfort/Hotspots.h"
#include "game/comfort/ObjectLabels.h"
#include "game/comfort/WrongTry.h"
#include "game/core/StoryScenes.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/BoxCollider2D.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::Rect;
using platform::SceneObject;

constexpr float ThumbPoints = 48;
constexpr float TextPoints = 14;

struct Window {
    const char* name;
    int width;  // output pixels
    int height;
    float density;  // output pixels per point
};

// A 20:9 phone held sideways (915x412 CSS pixels at a ratio of 2.625), the
// same as a desktop window, and the usual desktop sizes.
const Window Windows[] = {
    {"phone 915x412", 2402, 1082, 2.625f}, {"960x432", 960, 432, 1},   {"2520x1080", 2520, 1080, 1},
    {"2340x1080", 2340, 1080, 1},          {"1280x720", 1280, 720, 1}, {"1024x768", 1024, 768, 1}};

bool CoversFrame(const Rect& r) {
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= platform::ReferenceWidth &&
           r.y + r.height >= platform::ReferenceHeight;
}

bool Inside(const SceneObject* object, const SceneObject* ancestor) {
    for (; object; object = object->Parent())
        if (object == ancestor) return true;
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

// The area two rectangles share.
float Common(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return std::max(0.0f, w) * std::max(0.0f, h);
}

std::string PathOf(const SceneObject* object) {
    std::string path;
    for (; object; object = object->Parent())
        path = object->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

bool Tappable(const SceneObject& object) {
    auto* rect = object.GetComponent<platform::UiRect>();
    if (!rect || !rect->raycastTarget) return false;
    for (const auto& c : object.Components())
        if (c->IsActive() && dynamic_cast<platform::UiPointerHandler*>(c.get())) return true;
    return false;
}

bool UnderAnchor(const SceneObject* object) {
    for (; object; object = object->Parent())
        if (object->GetComponent<platform::UiAnchor>()) return true;
    return false;
}

// What `text` takes in a box `width` wide: its rows and its widest row (in
// ems). A CJK character is an em wide, anything narrower about half (a little
// more than the font's own).
struct Extent {
    int rows = 0;
    float widest = 0;
};
Extent Measure(const std::string& text, float fontSize, float width) {
    Extent e;
    float line = 0;
    auto endRow = [&] {
        const int rows = std::max(1, static_cast<int>(std::ceil(line * fontSize / width - 0.001f)));
        e.rows += rows;
        e.widest = std::max(e.widest, rows > 1 ? width / fontSize : line);
        line = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (text[i] == '\n')
            endRow();
        else
            line += length >= 3 ? 1.0f : 0.6f;
        i += length;
    }
    if (line > 0 || text.empty() || text.back() != '\n') endRow();
    return e;
}

// The height of `rows` rows, in ems: the font's line height between rows and
// the glyphs' own height on the last.
float InkEms(int rows) {
    return static_cast<float>(rows - 1) * 1.45f + 1.1f;
}

// Where the text's glyphs lie on the screen: its rows, centred top to bottom
// in the box, placed left, centre or right across.
Rect Ink(const platform::Text& text, const platform::UiRect& rect, const Rect& shown) {
    const float size = static_cast<float>(text.fontSize);
    const Extent e = Measure(text.GetText(), size, rect.size.x);
    const float k = rect.size.x > 0 ? shown.width / rect.size.x : 1;
    const float w = std::min(shown.width, e.widest * size * k);
    const float h = std::min(shown.height, InkEms(e.rows) * size * k);
    float x = shown.x;
    if (text.alignment == platform::TextAlignment::Center) x += (shown.width - w) / 2;
    if (text.alignment == platform::TextAlignment::Right) x += shown.width - w;
    return {x, shown.y + (shown.height - h) / 2, w, h};
}

// Checks the UI as it is now; `where` names the window, scene and state. A
// `popup` (the hint, shown for a moment and closed by a tap; a remark; a name)
// may cover the room's own buttons and texts.
void CheckLayout(platform::Engine& engine, const Window& window, const std::string& where,
                 const SceneObject* popup = nullptr) {
    auto allowed = [&](const SceneObject* a, const SceneObject* b) {
        return popup && ((Inside(a, popup) && &b->OwnerScene() != &popup->OwnerScene()) ||
                         (Inside(b, popup) && &a->OwnerScene() != &popup->OwnerScene()));
    };
    const platform::Input& input = engine.GetInput();
    const float pointsPerReference = input.Scale() / window.density;
    const Rect visible = input.VisibleRect();
    const auto elements = engine.Ui().Elements();
    // The last element that takes the whole screen (a panel's shade, a talk's
    // catcher): what is drawn before it cannot be reached, so it is not judged.
    std::size_t firstReachable = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto* rect = elements[i].object->GetComponent<platform::UiRect>();
        if (elements[i].catching && rect && rect->raycastTarget && CoversFrame(rect->ScreenRect()))
            firstReachable = i + 1;
    }
    struct Box {
        const SceneObject* object;
        Rect rect;
    };
    std::vector<Box> targets, texts, inks;
    for (std::size_t i = firstReachable; i < elements.size(); ++i) {
        const SceneObject& object = *elements[i].object;
        auto* rect = object.GetComponent<platform::UiRect>();
        if (!rect) continue;
        const Rect r = rect->ScreenRect();
        if (elements[i].catching && Tappable(object)) {
            targets.push_back({&object, r});
            const float side = std::min(r.width, r.height) * pointsPerReference;
            EXPECT_GE(side, ThumbPoints) << where << ": " << PathOf(&object) << " is too small";
            EXPECT_TRUE(r.x >= visible.x - 0.5f && r.y >= visible.y - 0.5f &&
                        r.x + r.width <= visible.x + visible.width + 0.5f &&
                        r.y + r.height <= visible.y + visible.height + 0.5f)
                << where << ": " << PathOf(&object) << " is cut by the window's edge";
            const platform::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
            const SceneObject* top = engine.Ui().ElementAt(centre);
            EXPECT_TRUE(Inside(top, &object) || (top && allowed(top, &object)))
                << where << ": " << PathOf(&object) << " is covered by "
                << PathOf(engine.Ui().ElementAt(centre));
        }
        auto* text = object.GetComponent<platform::Text>();
        if (text && text->IsActive() &&
            (object.OwnerScene().Name() == "Persistent" || UnderAnchor(&object))) {
            const float points = static_cast<float>(text->fontSize) *
                                 platform::UiAnchor::PlacementOf(object).scale * pointsPerReference;
            EXPECT_GE(points, TextPoints)
                << where << ": " << PathOf(&object) << " is too small to read";
            if (!text->GetText().empty()) {
                texts.push_back({&object, r});
                inks.push_back({&object, Ink(*text, *rect, r)});
            }
        }
        // Nothing cut: the text's rows fit its box (what goes past it would be drawn over
        // what lies beside it or clipped by the window).
        if (text && text->IsActive() && !text->GetText().empty()) {
            const float size = static_cast<float>(text->fontSize);
            const int rows = Measure(text->GetText(), size, rect->size.x).rows;
            EXPECT_LE(InkEms(rows) * size, rect->size.y + 1)
                << where << ": " << PathOf(&object) << " needs " << rows << " rows of "
                << text->fontSize << " px in " << rect->size.x << "x" << rect->size.y;
        }
    }
    // No text's glyphs lie on another's, unless one is a popup over the room.
    for (std::size_t i = 0; i < inks.size(); ++i) {
        for (std::size_t j = i + 1; j < inks.size(); ++j) {
            if (allowed(inks[i].object, inks[j].object)) continue;
            EXPECT_FALSE(Overlap(inks[i].rect, inks[j].rect))
                << where << ": " << PathOf(inks[i].object) << " and " << PathOf(inks[j].object)
                << " overlap";
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            const Box& a = targets[i];
            const Box& b = targets[j];
            if (Inside(a.object, b.object) || Inside(b.object, a.object) ||
                allowed(a.object, b.object))
                continue;
            EXPECT_FALSE(Overlap(a.rect, b.rect))
                << where << ": " << PathOf(a.object) << " and " << PathOf(b.object) << " overlap";
        }
        // A text that is not the button's own label stays clear of it.
        for (const Box& t : texts) {
            if (Inside(t.object, targets[i].object) || Inside(targets[i].object, t.object) ||
                allowed(t.object, targets[i].object))
                continue;
            EXPECT_FALSE(Overlap(t.rect, targets[i].rect))
                << where << ": " << PathOf(t.object) << " lies under " << PathOf(targets[i].object);
        }
    }
}

struct Game {
    testsupport::TempFolder folder;
    platform::HeadlessGame game{{ASSETS_DIR, folder.Path(), 1.0 / 60}};
    platform::Engine& engine = game.GetEngine();

    explicit Game(const Window& window) {
        RegisterAllTypes(engine.Types());
        engine.GetInput().SetWindowSize(window.width, window.height);
        engine.GetInput().SetPixelDensity(window.density);
        engine.LoadSceneNow("Persistent");
        game.Step(3);
    }
    SceneObject& Persistent(const std::string& path) {
        SceneObject* object = engine.GetScene("Persistent")->Find(path);
        EXPECT_TRUE(object) << path;
        return *object;
    }
};

// Objects shown over a room, one set at a time: the settings, a hint, a
// picked-up item with its name, a remark, 跳过, and each conversation panel
// of the scene, with 记录 and with the backlog open over it.
std::vector<std::vector<SceneObject*>> Overlays(Game& g, platform::Scene& scene) {
    auto p = [&](const char* path) { return &g.Persistent(path); };
    std::vector<std::vector<SceneObject*>> sets = {
        {p("UICanvas/SettingsPanel")},
        {p("InventoryCanvas/Bar/Slot"), p("InventoryCanvas/Bar/Tooltip")},
        {p("RemarkCanvas/Remark")},
        {p("SkipCanvas/SkipButton")},
        {p("LabelCanvas/Label")}};
    // The hint is asked for by its button, which only story scenes show.
    if (scene.Name() != "Menu") sets.push_back({p("UICanvas/HintPanel")});
    auto findPanels = [&](auto& self, SceneObject& object) -> void {
        if (object.Name() == "DialoguePanel") {
            sets.push_back({&object, p("BacklogCanvas/RecordButton")});
            sets.push_back({&object, p("BacklogCanvas/RecordButton"), p("BacklogCanvas/Panel")});
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
    };
    for (const auto& root : scene.Roots()) findPanels(findPanels, *root);
    return sets;
}

// The longest text each box of the persistent scene and each conversation
// panel can be given, put in where the box is empty while it is laid out.
struct Samples {
    std::string hint, label, remark;
    // Two full rows of a conversation line, and the longest speaker's name.
    std::string line, name = "小时候的林夏";

    explicit Samples(platform::Engine& engine) {
        std::string error;
        auto longest = [](std::string& into, const std::string& text) {
            if (text.size() > into.size()) into = text;
        };
        if (auto book = engine.GetAssets().LoadData<HintBook>("data/Hints.json", error))
            for (const auto& room : book->rooms)
                for (const auto& step : room.steps)
                    for (const auto& h : step.hints) longest(hint, "提示 3/3：" + h);
        if (auto labels =
                engine.GetAssets().LoadData<ObjectLabels>("data/ObjectLabels.json", error))
            for (const auto& room : labels->rooms)
                for (const auto& l : room.labels) longest(label, l.name);
        if (auto lines =
                engine.GetAssets().LoadData<WrongTryLines>("data/WrongTryLines.json", error)) {
            for (const auto& l : lines->wrongItem) longest(remark, l);
            for (const auto& l : lines->locked) longest(remark, l);
            for (const auto& m : lines->nearMisses) longest(remark, m.line);
        }
        for (int i = 0; i < 52; ++i) line += "字";
        EXPECT_FALSE(hint.empty() || label.empty() || remark.empty());
    }
    // The sample for `object`'s text, or empty.
    std::string For(const SceneObject& object) const {
        const std::string path = PathOf(&object);
        auto ends = [&](const std::string& tail) {
            return path.size() >= tail.size() &&
                   path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (ends("HintPanel/Text")) return hint;
        if (ends("LabelCanvas/Label/Text") || ends("Tooltip/NameText")) return label;
        if (ends("Remark/Text")) return remark;
        if (ends("DialoguePanel/Line")) return line;
        if (ends("DialoguePanel/Name")) return name;
        return {};
    }
};

// Fills the empty texts under `root` with their samples; gives back what it changed.
std::vector<platform::Text*> FillSamples(const Samples& samples, SceneObject& root) {
    std::vector<platform::Text*> filled;
    auto walk = [&](auto& self, SceneObject& object) -> void {
        if (auto* text = object.GetComponent<platform::Text>(); text && text->GetText().empty()) {
            if (std::string sample = samples.For(object); !sample.empty()) {
                text->SetText(sample);
                filled.push_back(text);
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
    };
    walk(walk, root);
    return filled;
}

// Each screen in both text sizes: 标准, and 大 with its larger texts and panels.
TEST(ScreenLayout, EveryStorySceneAndTheMenuFitAThumbAtEveryWindowSize) {
    for (const Window& window : Windows)
        for (TextSize size : {TextSize::Standard, TextSize::Large}) {
            Game g(window);
            GameSettings::instance.Get()->SetTextSize(size);
            g.game.Step();
            const Samples samples(g.engine);
            std::string error;
            auto list = g.engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
            ASSERT_TRUE(list) << error;
            std::vector<std::string> scenes = list->storyScenes;
            scenes.insert(scenes.begin(), "Menu");
            // The menu the game opened is laid out first, as it is.
            for (const std::string& name : scenes) {
                if (name != "Menu") {
                    platform::Scene* loaded = g.engine.LoadSceneNow(name);
                    ASSERT_TRUE(loaded) << name;
                    g.engine.SetActiveScene(loaded);
                    g.game.Step(3);
                }
                platform::Scene* scene = g.engine.GetScene(name);
                ASSERT_TRUE(scene) << name;
                const std::string where =
                    std::string(window.name) + (size == TextSize::Large ? " large, " : ", ") + name;
                CheckLayout(g.engine, window, where);
                for (const auto& overlay : Overlays(g, *scene)) {
                    std::vector<bool> was;
                    std::vector<platform::Text*> filled;
                    for (SceneObject* o : overlay) {
                        was.push_back(o->ActiveSelf());
                        o->SetActive(true);
                        // The menu shows no remark or name: its empty boxes are laid out as they
                        // are.
                        if (name == "Menu") continue;
                        for (platform::Text* t : FillSamples(samples, *o)) filled.push_back(t);
                    }
                    // The label goes where the middle of the screen is pointed at.
                    if (overlay.front()->Name() == "Label")
                        g.engine.Ui().PlaceAtScreenPosition(
                            *overlay.front(), g.engine.GetInput().ReferenceToScreen({960, 540}));
                    // The hint, a remark and a name come for a moment over the room.
                    const std::string& first = overlay.front()->Name();
                    const bool popup =
                        first == "HintPanel" || first == "Remark" || first == "Label";
                    CheckLayout(g.engine, window, where + " with " + PathOf(overlay.front()),
                                popup ? overlay.front() : nullptr);
                    for (platform::Text* t : filled) t->SetText("");
                    for (std::size_t i = overlay.size(); i-- > 0;) overlay[i]->SetActive(was[i]);
                }
                g.engine.UnloadSceneAsync(name);
                g.game.Step(2);
            }
        }
}

// 文字大小 大 makes the reading texts 1.25 times as big: a conversation's line
// and name, the hint, the name of a thing, an item's name, a remark, the
// notices and the backlog; 标准 puts each back as authored.
TEST(ScreenLayout, LargeTextIsAQuarterBiggerAndStandardPutsItBack) {
    Game g(Windows[1]);
    platform::Scene* room = g.engine.LoadSceneNow("Bedroom");
    ASSERT_TRUE(room);
    g.engine.SetActiveScene(room);
    g.game.Step(3);
    std::vector<SceneObject*> texts;
    for (const char* path : {"UICanvas/HintPanel/Text", "LabelCanvas/Label/Text",
                             "InventoryCanvas/Bar/Tooltip/NameText", "RemarkCanvas/Remark/Text",
                             "NoticeCanvas/SaveFailedNotice/Text", "BacklogCanvas/Panel/Lines"})
        texts.push_back(&g.Persistent(path));
    for (const char* path :
         {"DialogueCanvas/DialoguePanel/Line", "DialogueCanvas/DialoguePanel/Name"})
        texts.push_back(room->Find(path));
    texts.push_back(g.engine.GetScene("Menu")->Find("MenuCanvas/DamagedNotice"));
    for (SceneObject* t : texts) ASSERT_TRUE(t);
    // Shown as they are when they come up (a label, a remark and the backlog
    // are hidden again by their owners between frames).
    auto show = [&] {
        for (SceneObject* t : texts)
            for (SceneObject* up = t; up; up = up->Parent()) up->SetActive(true);
    };
    std::vector<int> standard;
    show();
    for (SceneObject* t : texts) standard.push_back(t->GetComponent<platform::Text>()->fontSize);
    for (TextSize size : {TextSize::Large, TextSize::Standard, TextSize::Large}) {
        GameSettings::instance.Get()->SetTextSize(size);
        g.game.Step();
        show();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const float ratio =
                static_cast<float>(texts[i]->GetComponent<platform::Text>()->fontSize) /
                static_cast<float>(standard[i]);
            if (size == TextSize::Large) {
                EXPECT_NEAR(ratio, 1.25f, 0.03f) << PathOf(texts[i]);
            } else {
                EXPECT_EQ(ratio, 1.0f) << PathOf(texts[i]);
            }
        }
        // The backlog holds fewer of the larger lines.
        auto* backlog = g.Persistent("BacklogCanvas").GetComponent<DialogueBacklog>();
        EXPECT_EQ(backlog->Shown(), size == TextSize::Large ? 6 : 8);
    }
}

// 可点 in every story scene: each tappable object that has a name shows it
// beside its mark, on the screen, over no mark and no other name, and the
// screen passes the layout check with the names up.
TEST(ScreenLayout, TheMarksNameEveryObjectWithoutOverlaps) {
    for (const Window& window : {Windows[0], Windows[1], Windows[2]})
        for (TextSize size : {TextSize::Standard, TextSize::Large}) {
            Game g(window);
            GameSettings::instance.Get()->SetTextSize(size);
            std::string error;
            auto list = g.engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
            ASSERT_TRUE(list) << error;
            auto labels =
                g.engine.GetAssets().LoadData<ObjectLabels>("data/ObjectLabels.json", error);
            ASSERT_TRUE(labels) << error;
            auto& hotspots = *g.Persistent("HotspotCanvas").GetComponent<Hotspots>();
            std::size_t namesSeen = 0;
            for (const std::string& name : list->storyScenes) {
                platform::Scene* scene = g.engine.LoadSceneNow(name);
                ASSERT_TRUE(scene) << name;
                g.engine.SetActiveScene(scene);
                g.game.Step(3);
                hotspots.Flash();
                g.game.Step();
                const std::string where =
                    std::string(window.name) + (size == TextSize::Large ? " large, " : ", ") + name;
                std::vector<Rect> marks;
                const SceneObject& canvas = g.Persistent("HotspotCanvas");
                for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
                    const SceneObject* child = canvas.Child(i);
                    if (child->ActiveSelf() && child->Name() == "Mark")
                        marks.push_back(child->GetComponent<platform::UiRect>()->ScreenRect());
                }
                std::set<const SceneObject*> named;
                const auto& shown = hotspots.Names();
                // Each name near its own mark: the gap between them, across or up and down.
                std::map<const SceneObject*, Rect> markOf;
                for (std::size_t i = 0; i < hotspots.Marked().size() && i < marks.size(); ++i)
                    markOf[hotspots.Marked()[i].Get()] = marks[i];
                for (const auto& n : shown) {
                    ASSERT_TRUE(markOf.count(n.object.Get())) << where << ": " << n.name;
                    const Rect& m = markOf[n.object.Get()];
                    const float gap =
                        std::max({m.x - (n.box.x + n.box.width), n.box.x - (m.x + m.width),
                                  m.y - (n.box.y + n.box.height), n.box.y - (m.y + m.height)});
                    EXPECT_LE(gap, 420) << where << ": " << n.name << " is far from its mark";
                }
                const Rect visible = g.engine.GetInput().VisibleRect();
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const Rect& box = shown[i].box;
                    named.insert(shown[i].object.Get());
                    EXPECT_TRUE(box.x >= visible.x && box.y >= visible.y &&
                                box.x + box.width <= visible.x + visible.width &&
                                box.y + box.height <= visible.y + visible.height)
                        << where << ": " << shown[i].name << " is cut by the window's edge";
                    for (const Rect& mark : marks)
                        EXPECT_FALSE(Overlap(box, mark))
                            << where << ": " << shown[i].name << " lies on a mark";
                    for (std::size_t j = i + 1; j < shown.size(); ++j)
                        EXPECT_FALSE(Overlap(box, shown[j].box))
                            << where << ": " << shown[i].name << " and " << shown[j].name
                            << " overlap";
                }
                for (const auto& object : hotspots.Marked()) {
                    if (object && !labels->LabelFor(*object).empty()) {
                        EXPECT_TRUE(named.count(object.Get()))
                            << where << ": " << PathOf(object.Get())
                            << " has no name beside its mark";
                    }
                }
                namesSeen += shown.size();
                CheckLayout(g.engine, window, where + " with the marks' names");
                g.engine.UnloadSceneAsync(name);
                g.game.Step(40);  // past the flash
            }
            EXPECT_GT(namesSeen, 30u) << window.name;
        }
}

// Every world object a tap can reach, in every story scene, in any of its
// states (hidden ones and disabled colliders too): at least 40 points across
// on a phone held sideways and in a 960x432 window, unless a box that large
// would reach into another collider, or deeper into one it already overlaps.
TEST(ScreenLayout, WorldTargetsAreAFingerWideUnlessTheyWouldOverlap) {
    constexpr float FingerPoints = 40;
    for (const Window& window : {Windows[0], Windows[1]}) {
        Game g(window);
        std::string error;
        auto list = g.engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
        ASSERT_TRUE(list) << error;
        const float pointsPerReference = g.engine.GetInput().Scale() / window.density;
        const float needed = FingerPoints / pointsPerReference;
        for (const std::string& name : list->storyScenes) {
            platform::Scene* scene = g.engine.LoadSceneNow(name);
            ASSERT_TRUE(scene) << name;
            struct Box {
                const SceneObject* object;
                Rect rect;
                bool tappable;
            };
            std::vector<Box> boxes;
            auto walk = [&](auto& self, const SceneObject& object) -> void {
                if (auto* c = object.GetComponent<platform::BoxCollider2D>()) {
                    const std::string& tag = object.Tag();
                    bool tappable = tag == "Teleport" || tag == "Item" || tag == "Interactive";
                    for (const auto& component : object.Components())
                        tappable =
                            tappable ||
                            dynamic_cast<const platform::ColliderPointerHandler*>(component.get());
                    boxes.push_back({&object, c->WorldRect(), tappable});
                }
                for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
            };
            for (const auto& root : scene->Roots()) walk(walk, *root);
            // The corner buttons and the bar lie over the room: a collider may not grow under them.
            const std::size_t colliders = boxes.size();
            for (const char* path : {"UICanvas/StoryButtons", "InventoryCanvas/Bar"}) {
                const SceneObject& ui = g.Persistent(path);
                std::vector<const SceneObject*> parts = {&ui};
                for (std::size_t i = 0; i < ui.ChildCount(); ++i) parts.push_back(ui.Child(i));
                for (const SceneObject* part : parts)
                    if (auto* rect = part->GetComponent<platform::UiRect>();
                        rect && rect->raycastTarget)
                        boxes.push_back({part, rect->ScreenRect(), false});
            }
            for (std::size_t i = 0; i < colliders; ++i) {
                const Box& box = boxes[i];
                if (!box.tappable) continue;
                const Rect& r = box.rect;
                if (std::min(r.width, r.height) >= needed - 0.5f) continue;
                const float w = std::max(r.width, needed), h = std::max(r.height, needed);
                const Rect grown{r.x + r.width / 2 - w / 2, r.y + r.height / 2 - h / 2, w, h};
                // Reaching into another collider, or deeper into one it already touches.
                bool wouldOverlap = false;
                for (const Box& other : boxes) {
                    if (other.object == box.object) continue;
                    wouldOverlap = wouldOverlap ||
                                   (Overlap(r, other.rect)
                                        ? Common(grown, other.rect) > Common(r, other.rect) + 0.5f
                                        : Overlap(grown, other.rect));
                }
                EXPECT_TRUE(wouldOverlap)
                    << window.name << ", " << name << ": " << PathOf(box.object) << " is "
                    << r.width << "x" << r.height << ", " << needed << " wanted";
            }
            g.engine.UnloadSceneAsync(name);
            g.game.Step(2);
        }
    }
}

TEST(ScreenLayout, UprightTheGameAsksToBeTurnedAndTakesNoTaps) {
    Game g({"412x915", 412, 915, 1});
    SceneObject& notice = g.Persistent("PortraitCanvas/Notice");
    EXPECT_TRUE(notice.ActiveInHierarchy());
    // 新游戏 is under the notice: the tap changes nothing.
    SceneObject* newGame = g.engine.GetScene("Menu")->Find("MenuCanvas/NewGameButton");
    ASSERT_TRUE(newGame);
    const Rect r = newGame->GetComponent<platform::UiRect>()->ScreenRect();
    const platform::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    g.game.Tap(centre, true);
    g.game.RunFor(2);
    EXPECT_TRUE(g.engine.GetScene("Menu"));
    EXPECT_FALSE(g.engine.GetScene("Opening"));

    // Turned sideways: the notice goes and the same tap starts the game.
    g.engine.GetInput().SetWindowSize(915, 412);
    g.game.Step();
    EXPECT_FALSE(notice.ActiveInHierarchy());
    const Rect again = newGame->GetComponent<platform::UiRect>()->ScreenRect();
    g.game.Tap({again.x + again.width / 2, again.y + again.height / 2}, true);
    g.game.RunFor(2);
    EXPECT_FALSE(g.engine.GetScene("Menu"));
}

TEST(ScreenLayout, TheInventoryBarIsHiddenWhileATalkRunsAndBackAfter) {
    Game g({"960x432", 960, 432, 1});
    SceneObject& bar = g.Persistent("InventoryCanvas/Bar");
    auto* group = bar.GetComponent<platform::CanvasGroup>();
    ASSERT_TRUE(group);
    // The opening's talk starts when its video (10 s) has played.
    platform::Scene* opening = g.engine.LoadSceneNow("Opening");
    ASSERT_TRUE(opening);
    g.engine.SetActiveScene(opening);
    g.game.RunFor(12);
    SceneObject* panel = opening->Find("DialogueCanvas/DialoguePanel");
    ASSERT_TRUE(panel && panel->ActiveInHierarchy());
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    // Its last line tapped away, the talk ends and the bar is back (before the
    // next room, whose own talk hides it again).
    for (int tap = 0; tap < 40 && panel->ActiveInHierarchy(); ++tap) {
        g.game.Tap({960, 540});
        // Long enough for any line to be typed out, so the next tap goes on.
        for (int frame = 0; frame < 200 && panel->ActiveInHierarchy(); ++frame) g.game.Step();
    }
    g.game.Step();
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

}  // namespace
