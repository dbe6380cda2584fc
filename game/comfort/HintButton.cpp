/*
 * Turns presses of the hint button into hint lines that grow more direct. ShowHint picks the step
 * and the tier, Compose writes them as text, and Update runs the clock that both hides the panel
 * and lets the next tier come. The last step's scene, index and tier are kept between presses,
 * also while the panel is hidden.
 */
#include "game/comfort/HintButton.h"

#include "platform/core/Scene.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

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
        // Forgetting the index makes any step found later count as new and start from its first
        // hint.
        stepIndex = -1;
        tier = -1;
        shownStep = nullptr;
    } else {
        const int last = static_cast<int>(step->hints.size()) - 1;
        // The scene is compared too, because step indexes start from 0 in each room.
        if (scene != stepScene || index != stepIndex)
            tier = 0;
        else if (sinceShown >= nextAfter && tier < last)
            ++tier;
        stepScene = scene;
        stepIndex = index;
        shownStep = step;
    }
    // Each press restarts the wait, even one that repeats a hint. With nextAfter at 3, presses at
    // 0, 2 and 4 seconds all show the first hint, and one at 7 shows the second.
    sinceShown = 0;
    Compose();
    if (panel) panel->SetActive(true);
}

// In the language shown; again when it changes while the hint is up.
void HintButton::Compose() {
    const platform::TextTable& texts = GetEngine().Ui().Texts();
    composedIn = texts.Version();
    if (!shownStep) {
        shown = texts.Translate(platform::ShownText("这里好像没有别的事要做了。"));
    } else {
        const auto& lines = shownStep->hints;
        shown = texts.Format(platform::ShownText("提示 {0}/{1}：{2}"),
                             {std::to_string(tier + 1), std::to_string(lines.size()),
                              texts.Translate(lines[static_cast<std::size_t>(tier)])});
    }
    if (hintText) hintText->SetText(shown);
}

void HintButton::HideHint() {
    if (panel && panel->ActiveSelf()) panel->SetActive(false);
}

void HintButton::Update() {
    // Runs on while the panel is hidden, so that time counts towards nextAfter as well.
    sinceShown += GetEngine().DeltaTime();
    if (panel && panel->ActiveSelf() && sinceShown >= showSeconds) HideHint();
    if (panel && panel->ActiveSelf() && composedIn != GetEngine().Ui().Texts().Version()) Compose();
}
