// The focus ring over the game's own screens: the menu and every story scene,
// as they come and with a panel or a talk over them, in a phone's 960x432
// window and a 2520x1080 one. Everything a tap can act on is a target, every
// target can be reached from every other by the arrows, and a panel or a talk
// keeps the ring to itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "game/comfort/Tappables.h"
#include "game/core/StoryScenes.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUI.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/FocusSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusTarget.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/BoxCollider2D.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::SceneObject;

std::string PathOf(const SceneObject* object) {
    std::string path;
    for (; object; object = object->Parent())
        path = object->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

bool Inside(const SceneObject* object, const SceneObject* ancestor) {
    for (; object; object = object->Parent())
        if (object == ancestor) return true;
    return false;
}

// The drawing order of the canvas an element is on.
int SortOrder(const SceneObject* object) {
    for (; object; object = object->Parent())
        if (auto* canvas = object->GetComponent<platform::Canvas>()) return canvas->sortOrder;
    return 0;
}

// The UI as the pointer's hit-testing sees it, built once for many points:
// the elements that take the pointer, the top-most first, where each is hit.
struct PointerView {
    std::vector<std::pair<const SceneObject*, platform::Rect>> ui;

    explicit PointerView(platform::Engine& engine) {
        for (const SceneObject* e : engine.Ui().CatchingElements())
            if (auto* rect = e->GetComponent<platform::UiRect>(); rect && rect->raycastTarget)
                ui.insert(ui.begin(), {e, rect->ScreenRect()});
    }
    const SceneObject* UiAt(platform::Vector2 p) const {
        for (const auto& [object, rect] : ui)
            if (rect.Contains(p)) return object;
        return nullptr;
    }
};

bool TakesTaps(const SceneObject& o) {
    if (o.GetComponent<platform::FocusTarget>()) return true;
    // A dimmed button raises nothing when pressed.
    if (auto* button = o.GetComponent<platform::Button>(); button && !button->interactable)
        return false;
    for (const auto& c : o.Components())
        if (c->IsActive() && dynamic_cast<const platform::UiPointerHandler*>(c.get())) return true;
    return false;
}

// What a press at `p` acts on, as the game decides: the UI element under it
// that takes taps (a handler, or a talk's catcher), else the top collider if
// the game acts on it. Null for nothing.
const SceneObject* ActedOn(const PointerView& view, platform::Vector2 p) {
    if (const SceneObject* hit = view.UiAt(p)) {
        for (const SceneObject* o = hit; o; o = o->Parent())
            if (TakesTaps(*o)) return o;
        return nullptr;
    }
    const platform::BoxCollider2D* top = platform::Physics2D::OverlapPoint(p);
    return top && tappables::IsTappable(*top) ? &top->Object() : nullptr;
}

// Checks the screen as it is; `where` names the window, scene and state.
// `trap`: a panel that must keep the ring to itself.
void CheckFocus(platform::Engine& engine, const std::string& where,
                const SceneObject* trap = nullptr) {
    const auto targets = engine.Focus().Targets();
    std::set<const SceneObject*> offered;
    for (const auto& t : targets) offered.insert(t.object);

    // Everything the pointer can act on, found by pressing on a fine grid over
    // each thing that could take a tap, is offered to the focus.
    const platform::Rect screen = engine.GetInput().VisibleRect();
    const PointerView view(engine);
    std::vector<platform::Rect> areas;
    for (const auto& [object, rect] : view.ui)
        if (TakesTaps(*object)) areas.push_back(rect);
    for (const platform::BoxCollider2D* c : engine.FindAll<platform::BoxCollider2D>())
        if (tappables::IsTappable(*c)) areas.push_back(c->WorldRect());
    std::set<const SceneObject*> missing;
    for (const platform::Rect& area : areas) {
        const float left = std::max(area.x, screen.x), top = std::max(area.y, screen.y);
        const float right = std::min(area.x + area.width, screen.x + screen.width);
        const float bottom = std::min(area.y + area.height, screen.y + screen.height);
        const float step = std::max(8.0f, std::min(right - left, bottom - top) / 12);
        for (float y = top + step / 2; y < bottom; y += step)
            for (float x = left + step / 2; x < right; x += step)
                if (const SceneObject* o = ActedOn(view, {x, y}); o && !offered.count(o))
                    missing.insert(o);
    }
    for (const SceneObject* o : missing)
        ADD_FAILURE() << where << ": " << o->OwnerScene().Name() << "/" << PathOf(o)
                      << " can be tapped but the focus cannot reach it";

    // From every target the arrows lead to every other one.
    const std::vector<platform::Rect> rects = platform::FocusSystem::Areas(targets);
    for (std::size_t from = 0; from < targets.size(); ++from) {
        std::vector<bool> seen(targets.size(), false);
        std::deque<std::size_t> queue{from};
        seen[from] = true;
        while (!queue.empty()) {
            const std::size_t at = queue.front();
            queue.pop_front();
            for (auto d : {platform::FocusDirection::Up, platform::FocusDirection::Down,
                           platform::FocusDirection::Left, platform::FocusDirection::Right}) {
                const int to = platform::NearestInDirection(rects, at, d);
                if (to >= 0 && !seen[to]) {
                    seen[to] = true;
                    queue.push_back(static_cast<std::size_t>(to));
                }
            }
        }
        for (std::size_t i = 0; i < targets.size(); ++i)
            EXPECT_TRUE(seen[i]) << where << ": from " << PathOf(targets[from].object)
                                 << " the arrows never reach " << PathOf(targets[i].object);
    }

    // Nothing drawn under the panel is reached (a talk already on screen lies over it).
    if (trap) {
        EXPECT_FALSE(targets.empty()) << where;
        for (const auto& t : targets)
            EXPECT_TRUE(Inside(t.object, trap) || SortOrder(t.object) > SortOrder(trap))
                << where << ": " << PathOf(t.object) << " is reached past " << PathOf(trap);
    }
}

struct Window {
    const char* name;
    int width, height;
};

// The game on its own assets in a window of that size, at the menu.
struct RealGame {
    testsupport::TempFolder folder;
    platform::HeadlessGame game{{ASSETS_DIR, folder.Path(), 1.0 / 60}};
    platform::Engine& engine = game.GetEngine();
    platform::Scene* persistent = nullptr;

    RealGame(int width, int height) {
        RegisterAllTypes(engine.Types());
        engine.GetInput().SetWindowSize(width, height);
        persistent = engine.LoadSceneNow("Persistent");
        game.Step(3);
    }
};

TEST(FocusLayout, EveryTapCanBeReachedByTheArrowsInEveryScene) {
    for (const Window& window : {Window{"960x432", 960, 432}, Window{"2520x1080", 2520, 1080}}) {
        RealGame real(window.width, window.height);
        platform::HeadlessGame& game = real.game;
        platform::Engine& engine = real.engine;
        platform::Scene* persistent = real.persistent;
        ASSERT_TRUE(persistent);
        std::string error;
        auto list = engine.GetAssets().LoadData<StoryScenes>(StoryScenes::AssetPath, error);
        ASSERT_TRUE(list) << error;
        std::vector<std::string> scenes = list->storyScenes;
        scenes.insert(scenes.begin(), "Menu");
        SceneObject* settings = persistent->Find("UICanvas/SettingsPanel");
        ASSERT_TRUE(settings);
        for (const std::string& name : scenes) {
            if (name != "Menu") {
                platform::Scene* loaded = engine.LoadSceneNow(name);
                ASSERT_TRUE(loaded) << name;
                engine.SetActiveScene(loaded);
                game.Step(3);
            }
            platform::Scene* scene = engine.GetScene(name);
            ASSERT_TRUE(scene) << name;
            const std::string where = std::string(window.name) + ", " + name;
            CheckFocus(engine, where);

            // The settings over it, and each of its talks: the ring stays on them.
            std::vector<SceneObject*> panels{settings};
            auto findPanels = [&](auto& self, SceneObject& object) -> void {
                if (object.Name() == "DialoguePanel") panels.push_back(&object);
                for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
            };
            for (const auto& root : scene->Roots()) findPanels(findPanels, *root);
            for (SceneObject* panel : panels) {
                const bool was = panel->ActiveSelf();
                panel->SetActive(true);
                const std::string over = where + " with " + PathOf(panel);
                CheckFocus(engine, over, panel);
                // A talk takes the ring as it appears: A goes on with it.
                if (panel != settings) {
                    game.PressKey("Down");
                    const SceneObject* current = engine.Focus().Current();
                    EXPECT_TRUE(current && current->Name() == "Catcher")
                        << over << ": the ring is on " << PathOf(current);
                }
                panel->SetActive(was);
            }
            engine.UnloadSceneAsync(name);
            game.Step(2);
        }
    }
}

// The shoulders and Tab step through the bar as its arrows do, H and Y ask
// for a hint: each presses its button wherever the ring is.
TEST(FocusLayout, TheShouldersAndTabStepThroughTheBarAndHOrYAsksForAHint) {
    RealGame real(960, 432);
    platform::HeadlessGame& game = real.game;
    platform::Engine& engine = real.engine;
    platform::Scene* persistent = real.persistent;
    ASSERT_TRUE(persistent);
    platform::Scene* room = engine.LoadSceneNow("Flower_main");
    ASSERT_TRUE(room);
    engine.SetActiveScene(room);
    game.Step(3);
    for (ItemName item : {ItemName::DrawKey, ItemName::ClockKey, ItemName::Needle})
        InventoryManager::Instance()->AddItem(item);
    game.Step(2);
    const InventoryUI& bar = *persistent->Find("InventoryCanvas")->GetComponent<InventoryUI>();
    ASSERT_EQ(bar.currentIndex, 2);
    struct Case {
        platform::ControlEvent::Device device;
        const char* name;
        int shown;
    };
    using Device = platform::ControlEvent::Device;
    for (const Case& c : {Case{Device::Pad, "leftshoulder", 1}, Case{Device::Key, "ShiftTab", 0},
                          Case{Device::Key, "Tab", 1}, Case{Device::Pad, "rightshoulder", 2}}) {
        game.Press(c.device, c.name);
        game.Step();
        EXPECT_EQ(bar.currentIndex, c.shown) << c.name;
    }
    SceneObject& hint = *persistent->Find("UICanvas/HintPanel");
    EXPECT_FALSE(hint.ActiveSelf());
    game.PressPad("y");
    game.Step();
    EXPECT_TRUE(hint.ActiveSelf());
}

}  // namespace
