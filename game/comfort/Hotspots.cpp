#include "game/comfort/Hotspots.h"

#include <algorithm>
#include <cmath>

#include "game/comfort/DebugHelp.h"
#include "game/comfort/GameSettings.h"
#include "game/comfort/Tappables.h"
#include "game/core/StoryScenes.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

void Hotspots::Describe(platform::TypeBuilder<Hotspots>& t) {
    t.Field("markSprite", &Hotspots::markSprite);
    t.Field("seconds", &Hotspots::seconds);
    t.Field("padding", &Hotspots::padding);
    t.Method("Flash", &Hotspots::Flash);
}

void Hotspots::Flash() {
    flashLeft = seconds;
}

platform::SceneObject& Hotspots::MarkAt(std::size_t index) {
    while (marks.size() <= index) {
        platform::SceneObject& mark = Object().AddChild("Mark");
        auto& rect = mark.AddComponent<platform::UiRect>();
        rect.raycastTarget = false;
        mark.AddComponent<platform::Image>().sprite = markSprite;
        marks.emplace_back(&mark);
    }
    return *marks[index].Get();
}

void Hotspots::HideMarksFrom(std::size_t index) {
    for (std::size_t i = index; i < marks.size(); ++i)
        if (platform::SceneObject* mark = marks[i].Get(); mark && mark->ActiveSelf())
            mark->SetActive(false);
}

void Hotspots::Update() {
    platform::Engine& engine = GetEngine();
    marked.clear();
    // Marks that went with a destroyed child are rebuilt.
    std::erase_if(marks, [](const auto& m) { return !m; });
    if (flashLeft > 0) flashLeft -= engine.DeltaTime();
    platform::Scene* room = engine.ActiveScene();
    const bool story = room && StoryScenes::IsStoryScene(engine, room->Name());
    const bool steady = GameSettings::ShowTappable() || DebugHelp::CollidersShown();
    if (!story || (flashLeft <= 0 && !steady)) {
        flashLeft = story ? flashLeft : 0;
        HideMarksFrom(0);
        return;
    }
    // A flash rises and fades (with less motion it stays even); the steady marks are faint.
    float alpha = 0.35f;
    if (flashLeft > 0 && GameSettings::LessMotion()) {
        alpha = FlashAlpha;
    } else if (flashLeft > 0) {
        const double t = 1.0 - flashLeft / std::max(0.01f, seconds);
        alpha = std::max(alpha, static_cast<float>(std::sin(t * 3.14159265)) * 0.6f + 0.4f);
    }
    std::size_t count = 0;
    // The developer's outlines take every collider that a point query can hit.
    std::vector<platform::BoxCollider2D*> colliders;
    if (DebugHelp::CollidersShown()) {
        for (platform::BoxCollider2D* c : engine.FindAll<platform::BoxCollider2D>())
            if (c->enabled) colliders.push_back(c);
    } else {
        colliders = tappables::InActiveScene(engine);
    }
    for (platform::BoxCollider2D* collider : colliders) {
        const platform::Rect r = collider->WorldRect();
        platform::SceneObject& mark = MarkAt(count++);
        mark.SetPosition({r.x + r.width / 2, r.y + r.height / 2});
        if (auto* rect = mark.GetComponent<platform::UiRect>())
            rect->size = {r.width + padding, r.height + padding};
        if (auto* image = mark.GetComponent<platform::Image>()) image->color.a = alpha;
        if (!mark.ActiveSelf()) mark.SetActive(true);
        marked.emplace_back(&collider->Object());
    }
    HideMarksFrom(count);
}
