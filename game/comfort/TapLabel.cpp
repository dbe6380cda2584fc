#include "game/comfort/TapLabel.h"

#include <cmath>

#include "game/comfort/Tappables.h"
#include "game/core/StoryScenes.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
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
    if (!room || !StoryScenes::IsStoryScene(engine, room->Name())) {
        overTappable = false;
        engine.GetInput().SetHandPointer(false);
        pressing = false;
        Hide();
        return;
    }
    const platform::Vector2 at = input.ScreenToReference(input.PointerScreenPosition());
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

void TapLabel::Show(const std::string& name) {
    if (!label) return;
    shown = name;
    if (labelText) labelText->SetText(name);
    label->SetActive(true);
    // Above the pointer, where a finger does not cover it; kept on the screen.
    platform::Engine& engine = GetEngine();
    const platform::Input& input = engine.GetInput();
    platform::Vector2 at = input.ScreenToReference(input.PointerScreenPosition());
    at.y = at.y > 200 ? at.y - 120 : at.y + 120;
    at.x = std::fmax(220.0f, std::fmin(1700.0f, at.x));
    engine.Ui().PlaceAtScreenPosition(*label, input.ReferenceToScreen(at));
}

void TapLabel::Hide() {
    shown.clear();
    lingerLeft = 0;
    if (label && label->ActiveSelf()) label->SetActive(false);
}
