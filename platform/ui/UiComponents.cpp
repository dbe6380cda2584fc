// Describe lists and small behaviour of the UI components.
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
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

Rect UiRect::ScreenRect() const {
    Vector3 p = Object().Position();
    return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    t.Field("color", &Image::color);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}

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
    if (interactable) onClick.Invoke();
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace platform
