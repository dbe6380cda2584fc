/*
 * Play swaps the menu for one dialogue object, and Update watches the dialogues' own active flags
 * to swap back, so a conversation's ending has nothing to report here.
 */
#include "game/story/DialogueBench.h"

#include <algorithm>

#include "platform/data/TypeBuilder.h"

void DialogueBench::Describe(platform::TypeBuilder<DialogueBench>& t) {
    t.Field("menu", &DialogueBench::menu);
    t.Field("dialogues", &DialogueBench::dialogues);
    t.Method("Play", &DialogueBench::Play);
}

void DialogueBench::Play(int which) {
    // With three dialogues, 0 to 2 pass; -1 is refused before the cast could turn it into a huge
    // index.
    if (which < 0 || static_cast<std::size_t>(which) >= dialogues.size()) return;
    platform::SceneObject* dialogue = dialogues[static_cast<std::size_t>(which)].Get();
    if (!dialogue) return;
    if (menu) menu->SetActive(false);
    dialogue->SetActive(true);
}

void DialogueBench::Update() {
    if (!menu || menu->ActiveSelf()) return;
    const bool playing = std::any_of(dialogues.begin(), dialogues.end(),
                                     [](const auto& d) { return d.Get() && d->ActiveSelf(); });
    if (!playing) menu->SetActive(true);
}
