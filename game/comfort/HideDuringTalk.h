#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

// Fades `group` out while a conversation runs, so the inventory bar does not
// show through the conversation panel; it is back with the talk's end. Its
// objects stay active: only the group's alpha and raycasts change.
class HideDuringTalk : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<HideDuringTalk>& t);

    platform::Ref<platform::CanvasGroup> group;

protected:
    void Update() override;
};
