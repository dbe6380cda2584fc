// Every story scene and the menu laid out at phone and desktop window sizes:
// each button and slot a thumb can hit, each UI text readable, nothing that
// takes a tap covered by or overlapping another, everything on the screen.
// Also the request to turn an upright phone, and the bar hidden during a talk.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "game/comfort/Hotspots.h"
#include "game/comfort/ObjectLabels.h"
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

struct Element {
    SceneObject* object;
    bool catching;
};

// The UI in drawing order, as the UI system walks it.
std::vector<Element> Flatten(platform::Engine& engine) {
    std::vector<platform::Canvas*> canvases = engine.FindAll<platform::Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Element> elements;
    auto walk = [&](auto& self, SceneObject& object, bool catching) -> void {
        if (!object.ActiveSelf()) return;
        if (auto* group = object.GetComponent<platform::CanvasGroup>())
            catching = catching && group->blocksRaycasts;
        elements.push_back({&object, catching});
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            self(self, *object.Child(i), catching);
    };
    for (auto* canvas : canvases) walk(walk, canvas->Object(), true);
    return elements;
}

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

// Checks the UI as it is now; `where` names the window, scene and state. A
// `popup` (the hint, shown for a moment and closed by a tap) may cover the
// room's own buttons.
void CheckLayout(platform::Engine& engine, const Window& window, const std::string& where,
                 const SceneObject* popup = nullptr) {
    auto allowed = [&](const SceneObject* a, const SceneObject* b) {
        return popup && ((Inside(a, popup) && &b->OwnerScene() != &popup->OwnerScene()) ||
                         (Inside(b, popup) && &a->OwnerScene() != &popup->OwnerScene()));
    };
    const platform::Input& input = engine.GetInput();
    const float pointsPerReference = input.Scale() / window.density;
    const Rect visible = input.VisibleRect();
    const auto elements = Flatten(engine);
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
    std::vector<Box> targets, texts;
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
            if (!text->GetText().empty()) texts.push_back({&object, r});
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
            if (Inside(t.object, targets[i].object) || Inside(targets[i].object, t.object))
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
        {p("SkipCanvas/SkipButton")}};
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

TEST(ScreenLayout, EveryStorySceneAndTheMenuFitAThumbAtEveryWindowSize) {
    for (const Window& window : Windows) {
        Game g(window);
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
            const std::string where = std::string(window.name) + ", " + name;
            CheckLayout(g.engine, window, where);
            for (const auto& overlay : Overlays(g, *scene)) {
                std::vector<bool> was;
                for (SceneObject* o : overlay) {
                    was.push_back(o->ActiveSelf());
                    o->SetActive(true);
                }
                const bool popup = overlay.front()->Name() == "HintPanel";
                CheckLayout(g.engine, window, where + " with " + PathOf(overlay.front()),
                            popup ? overlay.front() : nullptr);
                for (std::size_t i = overlay.size(); i-- > 0;) overlay[i]->SetActive(was[i]);
            }
            g.engine.UnloadSceneAsync(name);
            g.game.Step(2);
        }
    }
}

// 可点 in every story scene: each tappable object that has a name shows it
// beside its mark, on the screen, over no mark and no other name, and the
// screen passes the layout check with the names up.
TEST(ScreenLayout, TheMarksNameEveryObjectWithoutOverlaps) {
    for (const Window& window : {Windows[0], Windows[1], Windows[2]}) {
        Game g(window);
        std::string error;
        auto list = g.engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
        ASSERT_TRUE(list) << error;
        auto labels = g.engine.GetAssets().LoadData<ObjectLabels>("data/ObjectLabels.json", error);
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
            const std::string where = std::string(window.name) + ", " + name;
            std::vector<Rect> marks;
            const SceneObject& canvas = g.Persistent("HotspotCanvas");
            for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
                const SceneObject* child = canvas.Child(i);
                if (child->ActiveSelf() && child->Name() == "Mark")
                    marks.push_back(child->GetComponent<platform::UiRect>()->ScreenRect());
            }
            std::set<const SceneObject*> named;
            const auto& shown = hotspots.Names();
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
                        << where << ": " << shown[i].name << " and " << shown[j].name << " overlap";
            }
            for (const auto& object : hotspots.Marked()) {
                if (object && !labels->LabelFor(*object).empty()) {
                    EXPECT_TRUE(named.count(object.Get()))
                        << where << ": " << PathOf(object.Get()) << " has no name beside its mark";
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
