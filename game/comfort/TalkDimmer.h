#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Dims the buttons under `target` while a conversation runs: its panel takes
// every tap then, so a lit 菜单, 设置 or 提示 would promise what it cannot do.
// Each button stops being interactable (drawn dimmed) and its label dims with it.
class TalkDimmer : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<TalkDimmer>& t);

    platform::Ref<platform::SceneObject> target;
    // A button under `target` that stays lit: it sits above the conversation
    // (a canvas of its own) and works during it (设置, to change the language mid-line).
    platform::Ref<platform::SceneObject> spare;

    bool Dimmed() const { return dimmed; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Apply(bool dim);
    bool dimmed = false;
};
