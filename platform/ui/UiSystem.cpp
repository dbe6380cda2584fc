/*
 * Draws the UI and routes the pointer to it, both from one flattened list of elements that is
 * rebuilt on each call, so changes to the tree count at once. Drawing goes through the list
 * forwards and hit-testing backwards, so the element seen on top is tried first. A hit climbs to
 * the nearest object with an active handler, which gets the hover and click calls; a press that
 * hits no UI can go to the world's colliders instead. Between frames the hovered and pressed
 * objects are remembered through handles, which handlers may outdate by destroying objects.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/EngineCore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiRect.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"

namespace platform {
namespace {

// Every active UI element in drawing order: canvases by sortOrder, then load
// order; elements in tree order.
std::vector<UiSystem::Element> Flatten(const EngineCore& engine) {
    std::vector<Canvas*> canvases = engine.FindAll<Canvas>();
    // The sort must be stable: canvases with equal sortOrder keep the order FindAll gave them,
    // which decides who is on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiSystem::Element> elements;
    auto walk = [&](auto& self, SceneObject& object, float alpha, bool catching) -> void {
        // A hidden object ends the walk here, so its whole subtree is neither drawn nor hit.
        if (!object.ActiveSelf()) return;
        if (auto* group = object.GetComponent<CanvasGroup>()) {
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Catching, once off, cannot be
            // turned on again by a group further down.
            alpha *= group->alpha;
            catching = catching && group->blocksRaycasts;
        }
        elements.push_back({&object, alpha, catching});
        // A child with its own Canvas is left out because the loop below walks it separately;
        // otherwise it would be listed twice.
        for (const auto& child : object.Children())
            if (!child->GetComponent<Canvas>()) self(self, *child, alpha, catching);
    };
    // A canvas inside another is drawn and catches taps in its own order (a
    // button that must stay above a conversation); the groups above it still
    // fade it and stop its catching, and a hidden parent hides it.
    for (Canvas* canvas : canvases) {
        float alpha = 1.0f;
        bool catching = true, shown = true;
        // Starts at the parent, since walk applies the canvas object's own group and active state
        // itself.
        for (SceneObject* up = canvas->Object().Parent(); up && shown; up = up->Parent()) {
            shown = up->ActiveSelf();
            if (auto* group = up->GetComponent<CanvasGroup>()) {
                alpha *= group->alpha;
                catching = catching && group->blocksRaycasts;
            }
        }
        if (shown) walk(walk, canvas->Object(), alpha, catching);
    }
    return elements;
}

// Climbing lets a label or icon inside a button pass its hit on to the button. Objects whose
// handlers are all inactive are passed over.
SceneObject* NearestHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsActive() && dynamic_cast<UiPointerHandler*>(c.get())) return o;
    return nullptr;
}

template <class F>
void SendTo(SceneObject* object, F&& send) {
    if (!object) return;
    // The handlers are gathered as handles before the first call, because a call may destroy
    // components or change the list being read. Each is tested again just before its turn.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->Components())
        if (c->IsActive() && dynamic_cast<UiPointerHandler*>(c.get()))
            handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->IsActive()) send(*dynamic_cast<UiPointerHandler*>(c));
}

}  // namespace

std::vector<UiSystem::Element> UiSystem::Elements() const {
    return Flatten(*engine);
}

std::vector<SceneObject*> UiSystem::CatchingElements() const {
    std::vector<SceneObject*> found;
    for (const Element& e : Flatten(*engine))
        if (e.catching) found.push_back(e.object);
    return found;
}

// Each element is tested by its own rectangle, not its parent's, so a child that sticks out can
// still be hit there. The result need not have a handler: a plain panel with raycastTarget on
// blocks what lies behind it.
SceneObject* UiSystem::ElementAt(Vector2 reference) const {
    auto elements = Flatten(*engine);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->catching) continue;
        auto* rect = it->object->GetComponent<UiRect>();
        if (rect && rect->raycastTarget && rect->ScreenRect().Contains(reference))
            return it->object;
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUi() const {
    const Input& input = engine->GetInput();
    return ElementAt(input.ScreenToReference(input.PointerScreenPosition())) != nullptr;
}

void UiSystem::PlaceAtScreenPosition(SceneObject& node, Vector2 screen) const {
    // Undoes the anchor's placement, so that the node appears at the screen point once the
    // placement is applied again for drawing. Its depth is kept.
    const Vector2 reference =
        UiAnchor::PlacementOf(node).Invert(engine->GetInput().ScreenToReference(screen));
    node.SetPosition({reference.x, reference.y, node.Position().z});
}

void UiSystem::DispatchColliderPointer(const Input& input) {
    // The UI is tested once, before any handler runs, so a panel opened by one collider's handler
    // does not stop the others from being told.
    if (!input.PointerWentDown() || IsPointerOverUi()) return;
    std::vector<Ref<Component>> handlers;
    std::vector<const SceneObject*> seen;
    for (BoxCollider2D* hit :
         Physics2D::OverlapPointAll(Camera::ScreenToWorld(input.PointerScreenPosition()))) {
        const SceneObject& object = hit->Object();
        // An object with two colliders under the pointer is told once.
        if (std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
        seen.push_back(&object);
        for (const auto& c : object.Components())
            if (c->IsActive() && dynamic_cast<ColliderPointerHandler*>(c.get()))
                handlers.emplace_back(c.get());
    }
    // Held by handle: a handler may destroy or hide another one.
    for (auto& ref : handlers)
        if (Component* c = ref.Get(); c && c->IsActive())
            dynamic_cast<ColliderPointerHandler*>(c)->OnColliderPointerDown();
}

void UiSystem::ProcessInput(const std::vector<PointerEvent>& events) {
    const Input& input = engine->GetInput();
    auto handlerAt = [&](Vector2 screen) {
        return NearestHandler(ElementAt(input.ScreenToReference(screen)));
    };
    auto hover = [&](SceneObject* now) {
        // Staying on the same handler sends nothing, even when the pointer moves between elements
        // inside it.
        if (hovered.Get() == now) return;
        Ref<SceneObject> old = hovered;
        // The new state is stored before the handlers run, and the old object is held by handle in
        // case it is already gone, which SendTo takes as nothing to do.
        hovered = now;
        SendTo(old.Get(), [](UiPointerHandler& h) { h.OnPointerExit(); });
        SendTo(now, [](UiPointerHandler& h) { h.OnPointerEnter(); });
    };
    for (const auto& e : events) {
        SceneObject* target = handlerAt(e.position);
        // Touch events leave the hover as it was, so a finger causes no enter or exit.
        if (!e.touch) hover(target);
        if (e.kind == PointerEvent::Kind::Down) {
            pressed = target;
        } else if (e.kind == PointerEvent::Kind::Up) {
            // Compares handler objects, not elements: pressing a button's label and releasing on
            // its icon is a click, while sliding to another button is not. The press is cleared
            // before the click is sent, so one press gives at most one click.
            SceneObject* down = pressed.Get();
            pressed = nullptr;
            if (down && down == target)
                SendTo(down, [](UiPointerHandler& h) { h.OnPointerClick(); });
        }
    }
    // The UI may have moved under a still mouse.
    if (events.empty() && !input.PointerIsTouch() && input.PointerScreenPosition().x >= 0)
        hover(handlerAt(input.PointerScreenPosition()));
}

// Within an object the image is added before the text, so a label lies over its own background.
// Later commands are meant to cover earlier ones, following the order of the flattened list.
void UiSystem::AppendDrawing(DrawList& list) const {
    for (const auto& e : Flatten(*engine)) {
        SceneObject& object = *e.object;
        auto* rect = object.GetComponent<UiRect>();
        Vector3 p = object.Position();
        auto* button = object.GetComponent<Button>();
        // A disabled button's image is darkened to half its colour with its opacity kept, while
        // its text, further down, is made half transparent. Only components on the button's own
        // object are affected, not its children.
        float dim = button && !button->interactable ? 0.5f : 1.0f;
        if (auto* image = object.GetComponent<Image>(); image && image->IsActive()) {
            DrawCommand cmd;
            // A kept frame without a texture or sprite counts as plain here, so over the full
            // frame it fills the window.
            const bool picture = image->textureId != 0 || image->sprite;
            if (rect) {
                // A picture keeps its shape; a plain colour over the frame fills the window.
                cmd.destination = picture ? UiAnchor::PlacementOf(object).Apply(rect->FrameRect())
                                          : rect->ScreenRect();
            } else {
                // A texture without a sprite or UiRect has no size to go by and gets the 100 by
                // 100 default too.
                Vector2 size = image->sprite ? image->sprite->nativeSize : Vector2{100, 100};
                cmd.destination = UiAnchor::PlacementOf(object).Apply(
                    Rect{p.x - size.x / 2, p.y - size.y / 2, size.x, size.y});
            }
            cmd.color = image->color;
            cmd.color.r *= dim;
            cmd.color.g *= dim;
            cmd.color.b *= dim;
            cmd.color.a *= e.alpha;
            // The order decides when several are set: the kept frame wins over the texture, the
            // texture over the sprite, and the plain rectangle is what remains.
            if (image->keptFrame) {
                cmd.kind = DrawCommand::Kind::KeptFrame;
            } else if (image->textureId != 0) {
                cmd.kind = DrawCommand::Kind::Texture;
                cmd.textureId = image->textureId;
            } else if (image->sprite) {
                cmd.kind = DrawCommand::Kind::Sprite;
                cmd.sprite = image->sprite;
            } else {
                cmd.kind = DrawCommand::Kind::FilledRect;
            }
            // Fully transparent images are left out, such as everything under a group with alpha
            // 0; they can still catch taps.
            if (cmd.color.a > 0) list.push_back(std::move(cmd));
        }
        if (auto* text = object.GetComponent<Text>();
            text && text->IsActive() && !text->text.empty()) {
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Text;
            cmd.destination =
                rect ? rect->ScreenRect()
                     : UiAnchor::PlacementOf(object).Apply(Rect{p.x - 200, p.y - 50, 400, 100});
            // The font is chosen from the translated text, so the translation has to come first.
            cmd.text = texts.Translate(text->text, text->context);
            cmd.latinFont = texts.UsesLatinFont(cmd.text);
            // The font follows the anchor's scale so that the text keeps its proportion to its
            // box: size 36 at scale 1.5 is drawn at 54.
            cmd.fontSize = static_cast<int>(std::lround(static_cast<float>(text->fontSize) *
                                                        UiAnchor::PlacementOf(object).scale));
            cmd.alignment = text->alignment;
            // A smallestSize of 0 stays 0 after scaling and so keeps its special meaning.
            cmd.smallestFontSize = static_cast<int>(std::lround(
                static_cast<float>(text->smallestSize) * UiAnchor::PlacementOf(object).scale));
            cmd.color = text->color;
            cmd.color.a *= e.alpha * dim;
            if (cmd.color.a > 0) list.push_back(std::move(cmd));
        }
    }
}

}  // namespace platform
