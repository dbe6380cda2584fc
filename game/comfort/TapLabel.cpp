#include "game/comfort/TapLabel.h"

#include <cmath>

#include "game/comfort/GameSettings.h"
#include "game/comfort/TapUse.h"
#include "game/comfort/Tappables.h"
#include "game/core/StoryScenes.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/FocusSystem.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

void TapLabel::Describe(platform::TypeBuilder<TapLabel>& t) {
    t.Field("label", &TapLabel::label);
    t.Field("labelText", &TapLabel::labelText);
    t.Field("names", &TapLabel::names);
    t.Check([](const TapLabel& l, platform::LoadContext& ctx) {
        if (!l.label || !l.labelText) ctx.Warn("no label or labelText: names are not shown");
    });
}

platform::BoxCollider2D* TapLabel::TappableUnderPointer() const {
    platform::Engine& engine = GetEngine();
    if (engine.Ui().IsPointerOverUi()) return nullptr;
    const platform::Vector2 world =
        platform::Camera::ScreenToWorld(engine.GetInput().PointerScreenPosition());
    platform::BoxCollider2D* top = platform::Physics2D::OverlapPoint(world);
    if (!top || !tappables::IsTappable(*top)) return nullptr;
    platform::Scene* room = engine.ActiveScene();
    return room && &top->Object().OwnerScene() == room ? top : nullptr;
}

std::string TapLabel::NameUnderPointer() const {
    platform::BoxCollider2D* top = TappableUnderPointer();
    return top && names ? names->LabelFor(top->Object()) : std::string();
}

void TapLabel::Update() {
    platform::Engine& engine = GetEngine();
    const platform::Input& input = engine.GetInput();
    platform::Scene* room = engine.ActiveScene();
    // Frees a press taken earlier once the pointer is up, so a later one acts.
    tapuse::Taken(input);
    if (!room || !StoryScenes::IsStoryScene(engine, room->Name())) {
        overTappable = false;
        engine.GetInput().SetHandPointer(false);
        pressing = false;
        named = nullptr;
        Hide();
        return;
    }
    const platform::Vector2 at = input.ScreenToReference(input.PointerScreenPosition());
    // Gone with its room, hidden or picked up: nothing waits for a second tap.
    if (named && (!named->ActiveInHierarchy() || &named->OwnerScene() != room)) {
        named = nullptr;
        Hide();
    }
    if (input.ControlWentDown(platform::Control::Label) && NameFocused()) return;
    if (focusNamed) {
        const platform::FocusSystem& focus = engine.Focus();
        focusNameLeft -= engine.DeltaTime();
        if (focusNameLeft > 0 && focus.Visible() && focus.Current() == focusNamed.Get()) return;
        focusNamed = nullptr;
        Hide();
    }
    if (input.PointerIsTouch() && GameSettings::TapToName()) {
        overTappable = false;
        engine.GetInput().SetHandPointer(false);
        pressing = false;
        if (input.PointerWentDown()) TapToName();
        return;
    }
    named = nullptr;
    if (input.PointerIsTouch()) {
        overTappable = false;
        engine.GetInput().SetHandPointer(false);
        // The name is taken as the finger lands, before the tap acts (a picked-up
        // item is gone by the time the press is long).
        if (input.PointerWentDown()) {
            pressing = true;
            pressSeconds = 0;
            pressAt = at;
            pressedName = NameUnderPointer();
            Hide();
        }
        if (pressing && input.PointerHeld()) {
            const float dx = at.x - pressAt.x, dy = at.y - pressAt.y;
            if (std::sqrt(dx * dx + dy * dy) > StillDistance) pressing = false;
            pressSeconds += engine.DeltaTime();
            if (pressing && pressSeconds >= LongPressSeconds && !Showing()) {
                if (!pressedName.empty()) Show(pressedName);
                pressing = false;
            }
        }
        if (input.PointerWentUp()) {
            pressing = false;
            if (Showing()) lingerLeft = LingerSeconds;
        }
        if (Showing() && !input.PointerHeld() && !input.PointerWentUp()) {
            lingerLeft -= engine.DeltaTime();
            if (lingerLeft <= 0) Hide();
        }
        return;
    }
    // A mouse hovers: the name follows what the pointer is over.
    overTappable = TappableUnderPointer() != nullptr;
    engine.GetInput().SetHandPointer(overTappable);
    std::string name = NameUnderPointer();
    if (name.empty())
        Hide();
    else
        Show(name);
}

void TapLabel::TapToName() {
    platform::BoxCollider2D* top = TappableUnderPointer();
    platform::SceneObject* object = top ? &top->Object() : nullptr;
    const std::string name = object && names ? names->LabelFor(*object) : std::string();
    Hide();
    // The second tap on the named object, or a tap on something without a
    // name, acts as a tap always does.
    if (!object || name.empty() || object == named.Get()) {
        named = nullptr;
        return;
    }
    named = object;
    Show(name);
    tapuse::Take(GetEngine().GetInput());
}

bool TapLabel::NameFocused() {
    const platform::FocusSystem& focus = GetEngine().Focus();
    const platform::SceneObject* focused = focus.Current();
    if (!focused || !focus.Visible() || !names) return false;
    const std::string name = names->LabelFor(*focused);
    if (name.empty()) return false;
    for (const auto& target : focus.Targets()) {
        if (target.object != focused) continue;
        // Above the ring, where it does not hide what it names.
        ShowNear(name, {target.rect.x + target.rect.width / 2, target.rect.y});
        focusNamed = target.object;
        focusNameLeft = FocusNameSeconds;
        return true;
    }
    return false;
}

void TapLabel::Show(const std::string& name) {
    const platform::Input& input = GetEngine().GetInput();
    ShowNear(name, input.ScreenToReference(input.PointerScreenPosition()));
}

void TapLabel::ShowNear(const std::string& name, platform::Vector2 pointer) {
    if (!label) return;
    shown = name;
    if (labelText) labelText->SetText(name);
    label->SetActive(true);
    // Above the pointer, where a finger does not cover it, unless the label
    // would lie on a button or on another thing to tap; then below. Kept on the screen.
    platform::Engine& engine = GetEngine();
    const platform::Input& input = engine.GetInput();
    // Distances as drawn in the frame, times the scale the label is shown at.
    const float k = platform::UiAnchor::PlacementOf(*label).scale;
    const platform::Rect screen = input.UiRect();
    // Half the box (larger with 文字大小 大), with room for a finger beside it.
    const auto* rect = label->GetComponent<platform::UiRect>();
    const platform::Vector2 half =
        rect ? platform::Vector2{rect->size.x / 2, rect->size.y / 2} : platform::Vector2{180, 40};
    const float side = (half.x + 40) * k, lift = (half.y + 80) * k;
    const float x =
        std::fmax(screen.x + side, std::fmin(screen.x + screen.width - side, pointer.x));
    const platform::Vector2 above{x, pointer.y - lift}, below{x, pointer.y + lift};
    platform::Vector2 at = above.y < screen.y + half.y * k ? below : above;
    if (Covers(at) && !Covers(at.y == above.y ? below : above))
        at = at.y == above.y ? below : above;
    engine.Ui().PlaceAtScreenPosition(*label, input.ReferenceToScreen(at));
}

bool TapLabel::Covers(platform::Vector2 centre) const {
    platform::Engine& engine = GetEngine();
    const auto* rect = label->GetComponent<platform::UiRect>();
    const float k = platform::UiAnchor::PlacementOf(*label).scale;
    const platform::Vector2 size =
        rect ? platform::Vector2{rect->size.x * k, rect->size.y * k} : platform::Vector2{360, 80};
    const platform::Rect box{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    // Any element that takes the pointer under the label's corners, edges or centre.
    for (float fx : {0.0f, 0.5f, 1.0f})
        for (float fy : {0.0f, 0.5f, 1.0f})
            if (engine.Ui().ElementAt({box.x + fx * box.width, box.y + fy * box.height}))
                return true;
    const platform::BoxCollider2D* pointed = TappableUnderPointer();
    for (platform::BoxCollider2D* other : tappables::InActiveScene(engine)) {
        if (other == pointed) continue;
        const platform::Rect r = other->WorldRect();
        if (r.x < box.x + box.width && box.x < r.x + r.width && r.y < box.y + box.height &&
            box.y < r.y + r.height)
            return true;
    }
    return false;
}

void TapLabel::Hide() {
    shown.clear();
    lingerLeft = 0;
    if (label && label->ActiveSelf()) label->SetActive(false);
}
