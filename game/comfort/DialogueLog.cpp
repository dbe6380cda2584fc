/*
 * Holds the conversation's lines in one state for the whole program and shows them in a scrolling
 * panel. The talk writes through Begin, Add and End; DialogueBacklog reads the lines and reports
 * its button and whether its panel is open. HoldsTaps joins the two reports, so the talk can ask
 * about taps without knowing the component.
 */
#include "game/comfort/DialogueLog.h"

#include <algorithm>

#include "game/comfort/GameSettings.h"
#include "game/comfort/TapUse.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace dialoguelog {
namespace {

struct State {
    std::vector<std::string> lines;
    bool running = false;
    bool open = false;
    platform::Ref<platform::SceneObject> button;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

void Begin() {
    Get().lines.clear();
    Get().running = true;
}

// What is stored is finished text with the speaker's name already translated, so a later change of
// language leaves it as it is. A line without a speaker is stored alone, without the colon.
void Add(const std::string& speaker, const std::string& line) {
    const platform::TextTable& texts = platform::Engine::Current().Ui().Texts();
    Get().lines.push_back(speaker.empty() ? line
                                          : texts.Format(platform::ShownText("{0}：{1}"),
                                                         {texts.Translate(speaker), line}));
}

void DropLast() {
    if (!Get().lines.empty()) Get().lines.pop_back();
}

// The lines stay readable until the next Begin clears them.
void End() {
    Get().running = false;
}
bool Running() {
    return Get().running;
}
const std::vector<std::string>& Lines() {
    return Get().lines;
}

bool HoldsTaps() {
    State& s = Get();
    if (s.open) return true;
    platform::SceneObject* button = s.button.Get();
    // A hidden button holds nothing, even with the pointer over its place.
    if (!button || !button->ActiveInHierarchy()) return false;
    platform::Engine& engine = platform::Engine::Current();
    const platform::Input& input = engine.GetInput();
    const platform::SceneObject* under =
        engine.Ui().ElementAt(input.ScreenToReference(input.PointerScreenPosition()));
    // The element hit may be a child of the button, such as its label, so the parents are searched
    // too.
    for (; under; under = under->Parent())
        if (under == button) return true;
    return false;
}

void SetOpen(bool open) {
    Get().open = open;
}
void SetButton(platform::SceneObject* button) {
    Get().button = button;
}

}  // namespace dialoguelog

void DialogueBacklog::Describe(platform::TypeBuilder<DialogueBacklog>& t) {
    t.Field("button", &DialogueBacklog::button);
    t.Field("panel", &DialogueBacklog::panel);
    t.Field("linesText", &DialogueBacklog::linesText);
    t.Field("visibleLines", &DialogueBacklog::visibleLines);
    t.Field("largeVisibleLines", &DialogueBacklog::largeVisibleLines);
    t.Method("Open", &DialogueBacklog::Open);
    t.Method("Close", &DialogueBacklog::Close);
    t.Method("Scroll", &DialogueBacklog::Scroll);
}

int DialogueBacklog::Shown() const {
    return GameSettings::LargeText() && largeVisibleLines > 0 ? largeVisibleLines : visibleLines;
}

void DialogueBacklog::Open() {
    if (!panel) return;
    const int count = static_cast<int>(dialoguelog::Lines().size());
    first = std::max(0, count - Shown());  // the latest lines first
    panel->SetActive(true);
    dialoguelog::SetOpen(true);
    Refresh();
}

void DialogueBacklog::Close() {
    // The tap on 关闭 only closes: the talk below does not take it too.
    tapuse::Take(GetEngine().GetInput());
    Hide();
}

// Apart from Close because Update calls it without any tap to take, on every frame outside a
// conversation.
void DialogueBacklog::Hide() {
    if (panel && panel->ActiveSelf()) panel->SetActive(false);
    dialoguelog::SetOpen(false);
}

void DialogueBacklog::Scroll(int delta) {
    const int count = static_cast<int>(dialoguelog::Lines().size());
    // The inner max keeps the upper bound from going below 0 when all lines fit; std::clamp
    // requires ordered bounds.
    first = std::clamp(first + delta, 0, std::max(0, count - Shown()));
    Refresh();
}

void DialogueBacklog::Refresh() {
    if (!linesText) return;
    const auto& lines = dialoguelog::Lines();
    std::string text;
    // Three lines in a panel of 8 give `end` 3 and five blank rows below; an empty log counts its
    // notice as one row and adds seven.
    const int end = std::min(static_cast<int>(lines.size()), first + Shown());
    for (int i = first; i < end; ++i) text += lines[static_cast<std::size_t>(i)] + "\n";
    if (lines.empty())
        text = GetEngine().Ui().Texts().Translate(platform::ShownText("还没有对话。")) + "\n";
    // The label centres its block: blank rows below the last line keep a
    // short list at the top of the panel, where a full one starts.
    for (int row = std::max(1, end - first); row < Shown(); ++row) text += " \n";
    linesText->SetText(text);
}

void DialogueBacklog::Update() {
    dialoguelog::SetButton(button.Get());
    const bool show = dialoguelog::Running();
    if (button && button->ActiveSelf() != show) button->SetActive(show);
    // A talk that ends under the open panel closes it, otherwise `open` would go on holding taps
    // in the next one.
    if (!show) Hide();
}

// The shared state outlives this component, so both reports are withdrawn; a leftover open flag
// would keep HoldsTaps true.
void DialogueBacklog::OnDisable() {
    dialoguelog::SetButton(nullptr);
    dialoguelog::SetOpen(false);
}
