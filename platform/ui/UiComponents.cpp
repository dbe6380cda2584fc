// Describe lists and small behaviour of the UI components.
#include <algorithm>

#include "platform/core/EngineCore.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiRect.h"

namespace platform {

template <>
struct EnumTraits<TextAlignment> {
    static const std::vector<std::pair<std::string_view, TextAlignment>>& Entries() {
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

// The position is the centre: a size of 100 by 100 at (960, 540) gives a corner at (910, 490).
Rect UiRect::FrameRect() const {
    Vector3 p = Object().Position();
    return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

// The cover test uses the unanchored frame rectangle, so a full-frame panel ignores any UiAnchor
// above it. Without a running engine even such a panel takes the ordinary placement.
Rect UiRect::ScreenRect() const {
    const Rect frame = FrameRect();
    // A panel over the whole frame (a shade, the fade, a catcher) covers the whole window.
    if (frame.x <= 0 && frame.y <= 0 && frame.x + frame.width >= ReferenceWidth &&
        frame.y + frame.height >= ReferenceHeight && EngineCore::HasCurrent())
        return EngineCore::Current().GetInput().VisibleRect();
    return UiAnchor::PlacementOf(Object()).Apply(frame);
}

void UiAnchor::Describe(TypeBuilder<UiAnchor>& t) {
    t.Field("anchor", &UiAnchor::anchor);
    t.Field("grows", &UiAnchor::grows);
    t.Field("smallestTarget", &UiAnchor::smallestTarget);
    t.Field("fitSize", &UiAnchor::fitSize);
}

// An inactive anchor does not end the search: the next active one further up is used instead.
UiPlacement UiAnchor::PlacementOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* anchor = o->GetComponent<UiAnchor>(); anchor && anchor->IsActive())
            return anchor->Placement();
    return {};
}

// Scales about the chosen edge point, so distances to that edge grow with the scale. For
// BottomRight with scale 1.5 and a screen 2000 wide starting at 0, the x offset is 2000 - 1920 *
// 1.5 = -880; a point at 1820, 100 from the frame's edge, is shown at 1850, 150 from the window's.
UiPlacement UiAnchor::Placement() const {
    if (!EngineCore::HasCurrent()) return {};
    const Input& input = EngineCore::Current().GetInput();
    const Rect screen = input.UiRect();
    float scale = grows ? input.UiScale(smallestTarget) : 1.0f;
    // A little room is kept around a subtree that must fit.
    constexpr float Room = 0.96f;
    // The limits can only lower the scale, even below 1, and apply without grows too. With a width
    // of 1920 and fitSize.x of 1000 the scale stops at about 1.84. A zero skips its axis, which
    // also avoids dividing by it.
    if (fitSize.x > 0) scale = std::min(scale, screen.width * Room / fitSize.x);
    if (fitSize.y > 0) scale = std::min(scale, screen.height * Room / fitSize.y);
    // Relies on the order of UiEdge, three to a row from the top: Right is 5, so column 2 and row
    // 1, a fraction of (1, 0.5). Reordering the enum would move every anchored subtree.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const Vector2 fraction{column * 0.5f, row * 0.5f};
    const Vector2 inFrame{ReferenceWidth * fraction.x, ReferenceHeight * fraction.y};
    const Vector2 onScreen{screen.x + screen.width * fraction.x,
                           screen.y + screen.height * fraction.y};
    return {scale, {onScreen.x - inFrame.x * scale, onScreen.y - inFrame.y * scale}};
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("color", &Image::color);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetNativeSize() {
    // Without a sprite the rectangle keeps the size it has.
    if (!sprite) return;
    if (auto* rect = GetComponent<UiRect>()) rect->size = sprite->nativeSize;
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("color", &Text::color);
    t.Field("alignment", &Text::alignment);
    t.Field("context", &Text::context);
    t.Field("smallestSize", &Text::smallestSize);
    t.Method("SetText", &Text::SetText);
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick() {
    // A disabled button still receives the click and drops it here, so it does not fall through to
    // something behind.
    if (interactable) onClick.Invoke();
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace platform
