#include "game/comfort/HintButton.h"

#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"

void HintButton::Describe(platform::TypeBuilder<HintButton>& t) {
    t.Field("hints", &HintButton::hints);
    t.Field("panel", &HintButton::panel);
    t.Field("hintText", &HintButton::hintText);
    t.Field("nextAfter", &HintButton::nextAfter);
    t.Field("showSeconds", &HintButton::showSeconds);
    t.Method("ShowHint", &HintButton::ShowHint);
    t.Method("HideHint", &HintButton::HideHint);
}

void HintButton::ShowHint() {
    platform::Engine& engine = GetEngine();
    platform::Scene* room = engine.ActiveScene();
    const std::string scene = room ? room->Name() : std::string();
    int index = -1;
    const HintStep* step =
        hints ? hints->CurrentStep(scene, HintProgress::Of(engine), &index) : nullptr;
    if (!step) {
        shown = "这里好像没有别的事要做了。";
        stepIndex = -1;
        tier = -1;
    } else {
        const int last = static_cast<int>(step->hints.size()) - 1;
        if (scene != stepScene || index != stepIndex)
            tier = 0;
        else if (sinceShown >= nextAfter && tier < last)
            ++tier;
        stepScene = scene;
        stepIndex = index;
        shown = "提示 " + std::to_string(tier + 1) + "/" + std::to_string(last + 1) + "：" +
                step->hints[static_cast<std::size_t>(tier)];
    }
    sinceShown = 0;
    if (hintText) hintText->SetText(shown);
    if (panel) panel->SetActive(true);
}

void HintButton::HideHint() {
    if (panel && panel->ActiveSelf()) panel->SetActive(false);
}

void HintButton::Update() {
    sinceShown += GetEngine().DeltaTime();
    if (panel && panel->ActiveSelf() && sinceShown >= showSeconds) HideHint();
}
