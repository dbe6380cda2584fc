#include "game/comfort/Hotspots.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/comfort/DebugHelp.h"
#include "game/comfort/GameSettings.h"
#include "game/comfort/Tappables.h"
#include "game/core/StoryScenes.h"
#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

void Hotspots::Describe(platform::TypeBuilder<Hotspots>& t) {
    t.Field("markSprite", &Hotspots::markSprite);
    t.Field("seconds", &Hotspots::seconds);
    t.Field("padding", &Hotspots::padding);
    t.Field("names", &Hotspots::names);
    t.Field("nameSprite", &Hotspots::nameSprite);
    t.Field("nameFontSize", &Hotspots::nameFontSize);
    t.Field("nameColor", &Hotspots::nameColor);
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

platform::SceneObject& Hotspots::NameAt(std::size_t index) {
    while (nameBoxes.size() <= index) {
        platform::SceneObject& box = Object().AddChild("Name");
        box.AddComponent<platform::UiRect>().raycastTarget = false;
        box.AddComponent<platform::Image>().sprite = nameSprite;
        platform::SceneObject& line = box.AddChild("Text");
        line.AddComponent<platform::UiRect>().raycastTarget = false;
        auto& text = line.AddComponent<platform::Text>();
        text.fontSize = nameFontSize;
        text.color = nameColor;
        text.alignment = platform::TextAlignment::Center;
        nameBoxes.emplace_back(&box);
    }
    return *nameBoxes[index].Get();
}

void Hotspots::HideNamesFrom(std::size_t index) {
    for (std::size_t i = index; i < nameBoxes.size(); ++i)
        if (platform::SceneObject* box = nameBoxes[i].Get(); box && box->ActiveSelf())
            box->SetActive(false);
}

namespace {

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The width of a line in ems: a CJK character is one, anything narrower about half.
float Ems(const std::string& text) {
    float ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        ems += length >= 3 ? 1.0f : 0.6f;
        i += length;
    }
    return ems;
}

}  // namespace

void Hotspots::PlaceNames(const std::vector<platform::Rect>& markRects) {
    platform::Engine& engine = GetEngine();
    const platform::Rect screen = engine.GetInput().VisibleRect();
    // The same marks on the same screen keep the names where they are.
    if (markRects == namedMarks && screen == namedScreen && marked == namedObjects &&
        namedVersion == GameSettings::Version()) {
        shownNames = lastNames;
        return;
    }
    namedMarks = markRects;
    namedScreen = screen;
    namedObjects = marked;
    namedVersion = GameSettings::Version();
    const float gap = 8;
    // 文字大小 大 writes the names 1.25 times as big.
    int fontSize = GameSettings::LargeText() ? nameFontSize * 5 / 4 : nameFontSize;
    float size = static_cast<float>(fontSize);
    struct Wanted {
        platform::SceneObject* object;
        std::string name;
        platform::Rect mark;
    };
    std::vector<Wanted> wanted;
    for (std::size_t i = 0; i < marked.size() && i < markRects.size(); ++i)
        if (platform::SceneObject* object = marked[i].Get())
            if (std::string name = names->LabelFor(*object); !name.empty())
                wanted.push_back({object, std::move(name), markRects[i]});
    // Whether a box is on the screen, clear of every mark, of the names placed
    // so far and of any button or bar (corners, edges and centre).
    auto free = [&](const platform::Rect& box, const std::vector<platform::Rect>& placed) {
        if (!Inside(box, screen)) return false;
        for (const platform::Rect& r : markRects)
            if (Overlap(box, r)) return false;
        for (const platform::Rect& r : placed)
            if (Overlap(box, r)) return false;
        for (float fx : {0.0f, 0.5f, 1.0f})
            for (float fy : {0.0f, 0.5f, 1.0f})
                if (engine.Ui().ElementAt({box.x + fx * box.width, box.y + fy * box.height}))
                    return false;
        return true;
    };
    // A name's box is as wide as the name is drawn: in the language shown.
    const platform::TextTable& texts = GetEngine().Ui().Texts();
    // Below, above, right, left of the mark, then shifted and the corners,
    // each a step further out when nearer places are taken.
    auto place = [&](const Wanted& n, const std::vector<platform::Rect>& placed) {
        const float w = Ems(texts.Translate(n.name)) * size + size, h = size + 26;
        const platform::Rect& m = n.mark;
        const float cx = m.x + m.width / 2, cy = m.y + m.height / 2;
        for (int ring = 0; ring < MaxRings; ++ring) {
            const float d = gap + static_cast<float>(ring) * (h / 2 + gap);
            const float below = m.y + m.height + d + h / 2, above = m.y - d - h / 2;
            const float right = m.x + m.width + d + w / 2, left = m.x - d - w / 2;
            const platform::Vector2 centres[] = {
                {cx, below},         {cx, above},         {right, cy},         {left, cy},
                {cx - w / 2, below}, {cx + w / 2, below}, {cx - w / 2, above}, {cx + w / 2, above},
                {right, below},      {left, below},       {right, above},      {left, above}};
            for (const platform::Vector2& c : centres) {
                const platform::Rect box{c.x - w / 2, c.y - h / 2, w, h};
                if (free(box, placed)) return std::optional<platform::Rect>(box);
            }
        }
        return std::optional<platform::Rect>();
    };
    // Placed in turn; the names that found no room go first in the next try.
    // The try that placed the most, and how many it placed.
    using Boxes = std::vector<std::optional<platform::Rect>>;
    auto placeAll = [&] {
        std::vector<std::size_t> order(wanted.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        Boxes best;
        std::size_t bestCount = 0;
        for (int attempt = 0; attempt < 8; ++attempt) {
            Boxes boxes(wanted.size());
            std::vector<platform::Rect> placed;
            std::vector<std::size_t> missed, got;
            for (std::size_t i : order) {
                boxes[i] = place(wanted[i], placed);
                if (boxes[i]) {
                    placed.push_back(*boxes[i]);
                    got.push_back(i);
                } else {
                    missed.push_back(i);
                }
            }
            if (attempt == 0 || placed.size() > bestCount) {
                best = boxes;
                bestCount = placed.size();
            }
            if (missed.empty()) break;
            order = missed;
            order.insert(order.end(), got.begin(), got.end());
        }
        return std::pair{best, bestCount};
    };
    auto [best, placedCount] = placeAll();
    // A room too crowded for the larger names gets them at the standard size.
    if (placedCount < wanted.size() && fontSize != nameFontSize) {
        fontSize = nameFontSize;
        size = static_cast<float>(fontSize);
        best = placeAll().first;
    }
    // A name with no room anywhere near is left out rather than laid over
    // another: the long press still names the object.
    std::size_t count = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!best[i]) continue;
        const platform::Rect& b = *best[i];
        platform::SceneObject& box = NameAt(count++);
        box.SetPosition({b.x + b.width / 2, b.y + b.height / 2});
        if (auto* rect = box.GetComponent<platform::UiRect>()) rect->size = {b.width, b.height};
        if (platform::SceneObject* line = box.ChildCount() ? box.Child(0) : nullptr) {
            if (auto* rect = line->GetComponent<platform::UiRect>())
                rect->size = {b.width, b.height};
            if (auto* text = line->GetComponent<platform::Text>()) {
                text->SetText(wanted[i].name);
                text->fontSize = fontSize;
            }
        }
        if (!box.ActiveSelf()) box.SetActive(true);
        shownNames.push_back(
            {platform::Ref<platform::SceneObject>(wanted[i].object), wanted[i].name, b});
    }
    lastNames = shownNames;
    HideNamesFrom(count);
}

void Hotspots::Update() {
    platform::Engine& engine = GetEngine();
    marked.clear();
    shownNames.clear();
    // Marks and names that went with a destroyed child are rebuilt.
    std::erase_if(marks, [](const auto& m) { return !m; });
    std::erase_if(nameBoxes, [](const auto& m) { return !m; });
    if (flashLeft > 0) flashLeft -= engine.DeltaTime();
    platform::Scene* room = engine.ActiveScene();
    const bool story = room && StoryScenes::IsStoryScene(engine, room->Name());
    const bool steady = GameSettings::ShowTappable() || DebugHelp::CollidersShown();
    if (!story || (flashLeft <= 0 && !steady)) {
        flashLeft = story ? flashLeft : 0;
        HideMarksFrom(0);
        HideNamesFrom(0);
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
    std::vector<platform::Rect> markRects;
    for (platform::BoxCollider2D* collider : colliders) {
        const platform::Rect r = collider->WorldRect();
        markRects.push_back(
            {r.x - padding / 2, r.y - padding / 2, r.width + padding, r.height + padding});
        platform::SceneObject& mark = MarkAt(count++);
        mark.SetPosition({r.x + r.width / 2, r.y + r.height / 2});
        if (auto* rect = mark.GetComponent<platform::UiRect>())
            rect->size = {r.width + padding, r.height + padding};
        if (auto* image = mark.GetComponent<platform::Image>()) image->color.a = alpha;
        if (!mark.ActiveSelf()) mark.SetActive(true);
        marked.emplace_back(&collider->Object());
    }
    HideMarksFrom(count);
    // The names come with the corner button's flash, not with the steady marks.
    if (flashLeft > 0 && names && !DebugHelp::CollidersShown())
        PlaceNames(markRects);
    else {
        HideNamesFrom(0);
        namedMarks.clear();
        namedObjects.clear();
    }
}
