/*
 * Sets the group's alpha and raycasts on every Update from dialoguelog::Running, so values written
 * elsewhere do not last.
 */
#include "game/comfort/HideDuringTalk.h"

#include "game/comfort/DialogueLog.h"
#include "platform/data/TypeBuilder.h"

void HideDuringTalk::Describe(platform::TypeBuilder<HideDuringTalk>& t) {
    t.Field("group", &HideDuringTalk::group);
}

void HideDuringTalk::Update() {
    if (!group) return;
    const bool talking = dialoguelog::Running();
    group->alpha = talking ? 0.0f : 1.0f;
    group->blocksRaycasts = !talking;
}
