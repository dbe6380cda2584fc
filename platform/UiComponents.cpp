// Describe lists and small behaviour of the UI and 2D components.
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TypeBuilder.h"
#include "platform/UiRect.h"

namespace platform {

// Gives the text names of the alignments. It has to stand above Text::Describe, where the
// `alignment` field makes use of it.
template <>
struct EnumTraits<TextAlignment> {
    static const std::vector<std::pair<std::string_view, TextAlignment>>& Entries() {
        // Built on the first call and kept until the program ends, so the returned reference stays
        // valid.
        static const std::vector<std::pair<std::string_view, TextAlignment>> entries = {
            {"Left", TextAlignment::Left},
            {"Center", TextAlignment::Center},
            {"Right", TextAlignment::Right}};
        return entries;
    }
};

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("sortOrder", &Canvas::sortOrder);
}

void UiRect::Describe(TypeBuilder<UiRect>& t) {
    t.Field("size", &UiRect::size);
    t.Field("raycastTarget", &UiRect::raycastTarget);
}

// The object's position is the centre of the rectangle, while Rect starts at its corner: position
// (100, 50) with size 40 by 20 gives {80, 40, 40, 20}.
Rect UiRect::ScreenRect() const {
    Vector3 p = Object().Position();
    return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("color", &Image::color);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

// Overwrites the size of the UiRect on the same object; without a sprite or a UiRect nothing
// changes.
void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rect = GetComponent<UiRect>()) rect->size = sprite->nativeSize;
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Method("SetText", &Text::SetText);
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick() {
    // The test is made at click time, so a button switched off after it was drawn no longer
    // reacts.
    if (interactable) onClick.Invoke();
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("size", &SpriteRenderer::size);
}

// An explicit size counts only when both sides are positive: {100, 0} falls back to the sprite's
// native size, and with no sprite the result is a default Vector2.
Vector2 SpriteRenderer::DrawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? sprite->nativeSize : Vector2{};
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Field("size", &BoxCollider2D::size);
    t.Field("offset", &BoxCollider2D::offset);
    t.Field("enabled", &BoxCollider2D::enabled);
}

// As in UiRect, the position is a centre, here moved by `offset`: position x 10, offset 5 and
// width 6 put the left edge at 12.
Rect BoxCollider2D::WorldRect() const {
    Vector3 p = Object().Position();
    return {p.x + offset.x - size.x / 2, p.y + offset.y - size.y / 2, size.x, size.y};
}

// Finds the topmost enabled collider under a world point, or null when none is hit. Order comes
// from the SpriteRenderer on the same object, not from the collider.
BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
    BoxCollider2D* best = nullptr;
    int bestOrder = 0;
    // Only active components are visited, so the boxes of hidden objects cannot be hit.
    Engine::Current().ForEachActiveComponent([&](Component& c) {
        auto* box = dynamic_cast<BoxCollider2D*>(&c);
        if (!box || !box->enabled || !box->WorldRect().Contains(world)) return;
        auto* renderer = box->GetComponent<SpriteRenderer>();
        // A box without a renderer counts as order 0: it loses to a sprite of order 1 and beats
        // one of order -1.
        int order = renderer ? renderer->sortingOrder : 0;
        // Later in load and tree order wins a tie: it is drawn on top.
        if (!best || order >= bestOrder) {
            best = box;
            bestOrder = order;
        }
    });
    return best;
}

// World coordinates are the input's reference coordinates, so both conversions go through the
// current engine's input and need an engine to be running.
Vector2 Camera::ScreenToWorld(Vector2 screen) {
    return Engine::Current().GetInput().ScreenToReference(screen);
}

Vector2 Camera::WorldToScreen(Vector2 world) {
    return Engine::Current().GetInput().ReferenceToScreen(world);
}

}  // namespace platform
