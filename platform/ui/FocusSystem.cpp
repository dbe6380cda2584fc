#include "platform/ui/FocusSystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>

#include "platform/core/Component.h"
#include "platform/core/EngineCore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusTarget.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/BoxCollider2D.h"

namespace platform {
namespace {

constexpr Control Directions[] = {Control::Up, Control::Down, Control::Left, Control::Right};

FocusDirection DirectionOf(Control control) {
    switch (control) {
        case Control::Up:
            return FocusDirection::Up;
        case Control::Down:
            return FocusDirection::Down;
        case Control::Left:
            return FocusDirection::Left;
        default:
            return FocusDirection::Right;
    }
}

bool Inside(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor) return true;
    return false;
}

template <class T>
bool HasActive(const SceneObject& object) {
    for (const auto& c : object.Components())
        if (c->IsActive() && dynamic_cast<const T*>(c.get())) return true;
    return false;
}

Rect Clip(const Rect& r, const Rect& to) {
    const float left = std::max(r.x, to.x), top = std::max(r.y, to.y);
    const float right = std::min(r.x + r.width, to.x + to.width);
    const float bottom = std::min(r.y + r.height, to.y + to.height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Vector2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The rectangle, or a small one around the point a press reaches when that is
// not its middle: two objects one inside the other then lie apart for the arrows.
Rect AreaOf(const Rect& rect, Vector2 point) {
    const Vector2 c = Centre(rect);
    if (std::abs(c.x - point.x) < 1 && std::abs(c.y - point.y) < 1) return rect;
    constexpr float Half = 20;
    return {point.x - Half, point.y - Half, 2 * Half, 2 * Half};
}

// The world's objects a tap acts on: tagged ones (exits, items, things to
// use) and puzzle pieces that take the pointer themselves.
bool WorldTarget(const BoxCollider2D& collider) {
    const SceneObject& object = collider.Object();
    if (!collider.enabled || !object.ActiveInHierarchy()) return false;
    return (!object.Tag().empty() && object.Tag() != "Untagged") ||
           HasActive<ColliderPointerHandler>(object);
}

}  // namespace

std::vector<FocusSystem::Target> FocusSystem::Targets() const {
    const Rect screen = engine->GetInput().VisibleRect();
    const UiSystem& ui = engine->Service<UiSystem>();
    // A point of `area` where a press reaches the object, as the pointer's
    // hit-testing decides: the centre if it can, else the first of a grid.
    auto reach = [&](const SceneObject& object, const Rect& area, bool uiElement, Vector2& point) {
        constexpr float Steps[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f};
        for (float fy : Steps)
            for (float fx : Steps) {
                const Vector2 p{area.x + area.width * fx, area.y + area.height * fy};
                if (!screen.Contains(p)) continue;
                const SceneObject* hit = ui.ElementAt(p);
                bool reached = false;
                if (uiElement) {
                    reached = Inside(hit, object);
                } else if (!hit) {
                    const BoxCollider2D* top = Physics2D::OverlapPoint(p);
                    reached = top && &top->Object() == &object;
                }
                if (reached) {
                    point = p;
                    return true;
                }
            }
        return false;
    };
    std::vector<Target> targets;
    for (BoxCollider2D* collider : engine->FindAll<BoxCollider2D>()) {
        SceneObject& object = collider->Object();
        if (!WorldTarget(*collider)) continue;
        if (std::any_of(targets.begin(), targets.end(),
                        [&](const Target& t) { return t.object == &object; }))
            continue;  // an object with two colliders is one target
        Target t{&object, Clip(collider->WorldRect(), screen), {}, {}, false};
        if (t.rect.width <= 0 || t.rect.height <= 0 || !reach(object, t.rect, false, t.point))
            continue;
        t.area = AreaOf(t.rect, t.point);
        targets.push_back(t);
    }
    for (SceneObject* object : ui.CatchingElements()) {
        auto* rect = object->GetComponent<UiRect>();
        if (!rect || !rect->raycastTarget) continue;
        auto* marked = object->GetComponent<FocusTarget>();
        if (marked && !marked->IsActive()) marked = nullptr;
        if (!marked && !HasActive<UiPointerHandler>(*object)) continue;
        // A dimmed button takes no press (继续 with no save): the ring passes it by.
        if (auto* button = object->GetComponent<Button>();
            button && !button->interactable && !marked)
            continue;
        Target t{object, Clip(rect->ScreenRect(), screen), {}, {}, marked && marked->first};
        if (!reach(*object, t.rect, true, t.point)) continue;
        t.area = AreaOf(t.rect, t.point);
        // A talk's catcher takes the whole screen: the ring shows its panel, and moves from it.
        if (marked && marked->ring)
            if (auto* ring = marked->ring->GetComponent<UiRect>())
                t.rect = t.area = Clip(ring->ScreenRect(), screen);
        targets.push_back(t);
    }
    return targets;
}

std::vector<Rect> FocusSystem::Areas(const std::vector<Target>& targets) {
    std::vector<Rect> areas;
    for (const Target& t : targets) areas.push_back(t.area);
    return areas;
}

int FocusSystem::EffectiveIndex(const std::vector<Target>& targets) const {
    auto indexOf = [&](const SceneObject* object) -> int {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (object && targets[i].object == object) return static_cast<int>(i);
        return -1;
    };
    if (int i = indexOf(current.Get()); i >= 0) return i;
    // Where the focus goes when it has none here: what asks to be first (a
    // talk), what a panel or a talk covered, the nearest to where it was.
    for (std::size_t i = targets.size(); i-- > 0;)
        if (targets[i].first) return static_cast<int>(i);
    for (auto it = covered.rbegin(); it != covered.rend(); ++it)
        if (int i = indexOf(it->Get()); i >= 0) return i;
    if (targets.empty()) return -1;
    if (!hadFocus) return 0;
    const Vector2 was = Centre(lastRect);
    int best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Vector2 c = Centre(targets[i].area);
        const float d = std::hypot(c.x - was.x, c.y - was.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void FocusSystem::FocusOn(const std::vector<Target>& targets, int index) {
    SceneObject* was = current.Get();
    SceneObject* now = index >= 0 ? targets[index].object : nullptr;
    // Left because it is covered, not gone: remembered, to come back to.
    if (was && was != now && was->ActiveInHierarchy() &&
        std::none_of(targets.begin(), targets.end(),
                     [&](const Target& t) { return t.object == was; })) {
        std::erase_if(covered, [&](const Ref<SceneObject>& r) { return !r || r.Get() == was; });
        covered.emplace_back(was);
    }
    if (!now) return;  // kept, to come back to once something is there
    current = now;
    lastRect = targets[index].area;
    hadFocus = true;
    std::erase_if(covered, [&](const Ref<SceneObject>& r) { return !r || r.Get() == now; });
}

void FocusSystem::Move(FocusDirection direction, const std::vector<Target>& targets) {
    const int from = EffectiveIndex(targets);
    if (from < 0) return;
    const int to = NearestInDirection(Areas(targets), static_cast<std::size_t>(from), direction);
    if (to >= 0) FocusOn(targets, to);
}

void FocusSystem::Press(Vector2 point, bool down) {
    Point(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, point);
}

void FocusSystem::Point(PointerEvent::Kind kind, Vector2 point) {
    Input& input = engine->GetInput();
    PointerEvent e;
    e.kind = kind;
    e.position = input.ReferenceToScreen(point);
    e.touch = true;  // lands like a finger: no hover
    e.fromFocus = true;
    input.QueueEvent(e);
}

void FocusSystem::Update(double deltaSeconds) {
    Input& input = engine->GetInput();
    if (releaseDue) {
        Press(releaseAt, false);
        releaseDue = false;
    }
    if (input.HandEventQueued()) {
        visible = false;
        repeating = Control::None;
        pointed = nullptr;
    }
    constexpr Control Pressable[] = {Control::Up,       Control::Down,   Control::Left,
                                     Control::Right,    Control::Accept, Control::PreviousPage,
                                     Control::NextPage, Control::Hint,   Control::Label};
    const bool pressed = std::any_of(std::begin(Pressable), std::end(Pressable),
                                     [&](Control c) { return input.ControlWentDown(c); });
    if (pressing && input.ControlWentUp(Control::Accept)) {
        Press(pressedAt, false);
        pressing = false;
    }
    // Pointer play costs nothing: the targets are looked for only while the ring is in use.
    if (!visible && !pressed) return;
    const bool wasVisible = visible;
    visible = true;
    const std::vector<Target> targets = Targets();
    FocusOn(targets, EffectiveIndex(targets));

    for (Control c : Directions) {
        if (!input.ControlWentDown(c)) continue;
        if (wasVisible) Move(DirectionOf(c), targets);  // the first press only shows the ring
        repeating = c;
        repeatIn = RepeatDelay;
    }
    if (repeating != Control::None && !input.ControlWentDown(repeating)) {
        if (!input.ControlHeld(repeating)) {
            repeating = Control::None;
        } else if ((repeatIn -= deltaSeconds) <= 0) {
            Move(DirectionOf(repeating), Targets());
            repeatIn = RepeatInterval;
        }
    }
    const int index = EffectiveIndex(targets);
    // The pointer follows the ring, lifted like a finger's: the hand with a held item is seen
    // there.
    if (index >= 0 && targets[index].object != pointed.Get()) {
        Point(PointerEvent::Kind::Move, targets[index].point);
        pointed = targets[index].object;
    }
    if (input.ControlWentDown(Control::Accept) && !pressing && index >= 0) {
        pressedAt = targets[index].point;
        pressing = true;
        Press(pressedAt, true);
    }
    for (Control c : {Control::PreviousPage, Control::NextPage, Control::Hint}) {
        if (!input.ControlWentDown(c) || releaseDue) continue;
        for (const Target& t : targets) {
            auto* shortcut = t.object->GetComponent<ControlShortcut>();
            if (!shortcut || !shortcut->IsActive() || shortcut->control != c) continue;
            Press(t.point, true);
            releaseDue = true;
            releaseAt = t.point;
            break;
        }
    }
}

Control FocusSystem::NextPressToward(const SceneObject& object) const {
    const std::vector<Target> targets = Targets();
    int goal = -1;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].object == &object) goal = static_cast<int>(i);
    const int from = EffectiveIndex(targets);
    if (goal < 0 || from < 0) return Control::None;
    if (from == goal) return Control::Accept;
    if (!visible) return Control::Right;  // shows the ring, moves nothing
    // The shortest way by presses, each a move to the nearest in its direction.
    const std::vector<Rect> rects = Areas(targets);
    std::vector<Control> firstStep(targets.size(), Control::None);
    std::vector<bool> seen(targets.size(), false);
    std::deque<int> queue{from};
    seen[from] = true;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        for (Control c : Directions) {
            const int to = NearestInDirection(rects, static_cast<std::size_t>(at), DirectionOf(c));
            if (to < 0 || seen[to]) continue;
            seen[to] = true;
            firstStep[to] = at == from ? c : firstStep[at];
            if (to == goal) return firstStep[to];
            queue.push_back(to);
        }
    }
    return Control::None;
}

double FocusSystem::SecondsUntilChange() const {
    if (releaseDue) return 0;
    double due = std::numeric_limits<double>::infinity();
    if (visible && pulsing) due = 1.0 / 30;  // the ring's pulse
    if (repeating != Control::None) due = std::min(due, std::max(repeatIn, 0.0));
    return due;
}

void FocusSystem::AppendDrawing(DrawList& list) const {
    if (!visible) return;
    const SceneObject* object = current.Get();
    if (!object || !object->ActiveInHierarchy()) return;
    Rect r;
    bool found = false;
    for (const Target& t : Targets())
        if (t.object == object) {
            r = t.rect;
            found = true;
        }
    if (!found) return;
    // Sizes in window pixels, so the ring is as clear in a small window as in a large one.
    const float px = 1 / std::max(engine->GetInput().Scale(), 0.01f);
    auto band = [&](float inset, float width, Color color) {
        const Rect o{r.x - inset * px, r.y - inset * px, r.width + 2 * inset * px,
                     r.height + 2 * inset * px};
        const float w = width * px;
        const Rect sides[] = {{o.x, o.y, o.width, w},
                              {o.x, o.y + o.height - w, o.width, w},
                              {o.x, o.y + w, w, o.height - 2 * w},
                              {o.x + o.width - w, o.y + w, w, o.height - 2 * w}};
        for (const Rect& side : sides) {
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::FilledRect;
            cmd.destination = side;
            cmd.color = color;
            list.push_back(cmd);
        }
    };
    // A light line between two dark edges reads on a dark room and on a pale panel alike.
    double glow = 1;
    if (pulsing) glow = 0.75 + 0.25 * std::sin(engine->Time() * 2 * std::numbers::pi / 1.4);
    const Color dark{0.06f, 0.05f, 0.04f, 0.85f};
    band(11, 3, dark);
    band(8, 5, {1.0f, 0.96f, 0.82f, static_cast<float>(glow)});
    band(3, 2, dark);
}

}  // namespace platform
