/*
 * Switches chosen parts of an object between their standard look and a larger one as the text size
 * setting changes. Awake finds the parts and keeps their standard values, and Apply writes either
 * the large values or the kept ones. OnEnable and Update call Apply again, which does nothing
 * while the wanted size is the one already applied.
 */
#include "game/comfort/LargeText.h"

#include "game/comfort/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnchor.h"
#include "platform/ui/UiRect.h"

void LargeTextPart::Describe(platform::TypeBuilder<LargeTextPart>& t) {
    t.Field("path", &LargeTextPart::path);
    t.Field("position", &LargeTextPart::position);
    t.Field("size", &LargeTextPart::size);
    t.Field("fitSize", &LargeTextPart::fitSize);
    t.Field("fontSize", &LargeTextPart::fontSize);
}

namespace {

void CheckParts(const std::vector<LargeTextPart>& parts, platform::LoadContext& ctx) {
    for (const LargeTextPart& p : parts) {
        // An empty pair is allowed and means that Apply leaves that property alone; a fontSize of
        // 0 does the same.
        for (const std::vector<float>* pair : {&p.position, &p.size, &p.fitSize})
            if (!pair->empty() && pair->size() != 2)
                ctx.Fail("part \"" + p.path + "\": position, size and fitSize take two numbers");
        if (p.fontSize < 0) ctx.Fail("part \"" + p.path + "\": fontSize must not be negative");
    }
}

// The caller must have made sure that v holds two numbers.
platform::Vector2 Pair(const std::vector<float>& v) {
    return {v[0], v[1]};
}

}  // namespace

void LargeTextLayout::Describe(platform::TypeBuilder<LargeTextLayout>& t) {
    t.Field("parts", &LargeTextLayout::parts);
    t.Check([](const LargeTextLayout& l, platform::LoadContext& ctx) { CheckParts(l.parts, ctx); });
}

void LargeText::Describe(platform::TypeBuilder<LargeText>& t) {
    t.Field("layout", &LargeText::layout);
    t.Field("parts", &LargeText::parts);
    t.Check([](const LargeText& l, platform::LoadContext& ctx) { CheckParts(l.parts, ctx); });
}

void LargeText::Awake() {
    // The shared layout's parts come before the object's own. Apply goes in this order, so where
    // both set the same property of one object, its own part wins.
    std::vector<const LargeTextPart*> all;
    if (layout)
        for (const LargeTextPart& p : layout->parts) all.push_back(&p);
    for (const LargeTextPart& p : parts) all.push_back(&p);
    for (const LargeTextPart* p : all) {
        platform::SceneObject* object = p->path.empty() ? &Object() : Object().Find(p->path);
        if (!object) {
            platform::Log::Write("LargeText on " + Object().Name() + ": no part \"" + p->path +
                                 "\"");
            continue;
        }
        // Keeps a pointer to the part, not a copy: neither list of parts may be changed or freed
        // after this.
        Kept k{platform::Ref<platform::SceneObject>(object), p, object->LocalPosition(), {}, {}, 0};
        if (auto* rect = object->GetComponent<platform::UiRect>()) k.size = rect->size;
        if (auto* anchor = object->GetComponent<platform::UiAnchor>()) k.fitSize = anchor->fitSize;
        if (auto* text = object->GetComponent<platform::Text>()) k.fontSize = text->fontSize;
        kept.push_back(k);
    }
    // Comes after the whole loop, so every kept value is a standard one, even when two parts name
    // the same object.
    Apply();
}

void LargeText::OnEnable() {
    Apply();
}

void LargeText::Update() {
    if (version != GameSettings::Version()) Apply();
}

void LargeText::Apply() {
    version = GameSettings::Version();
    const Size want = GameSettings::LargeText() ? Size::Large : Size::Standard;
    // The version can move with the text size unchanged; leaving here keeps the parts from being
    // written again.
    if (want == applied) return;
    applied = want;
    const bool large = want == Size::Large;
    for (const Kept& k : kept) {
        platform::SceneObject* object = k.object.Get();
        // A part destroyed since Awake is passed over.
        if (!object) continue;
        const LargeTextPart& p = *k.part;
        if (p.position.size() == 2) {
            const platform::Vector2 at =
                large ? Pair(p.position) : platform::Vector2{k.position.x, k.position.y};
            // Only x and y are switched; z stays as Awake found it.
            object->SetLocalPosition({at.x, at.y, k.position.z});
        }
        if (auto* rect = object->GetComponent<platform::UiRect>(); rect && p.size.size() == 2)
            rect->size = large ? Pair(p.size) : k.size;
        if (auto* anchor = object->GetComponent<platform::UiAnchor>();
            anchor && p.fitSize.size() == 2)
            anchor->fitSize = large ? Pair(p.fitSize) : k.fitSize;
        // A text kept at 30 with a part fontSize of 38 goes to 38 in large and back to 30 in
        // standard. The way back uses the kept value, so a size set by other code in between is
        // lost.
        if (auto* text = object->GetComponent<platform::Text>(); text && p.fontSize > 0)
            text->fontSize = large ? p.fontSize : k.fontSize;
    }
}
