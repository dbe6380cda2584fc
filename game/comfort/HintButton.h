#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/comfort/HintBook.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

// The 提示 button: shows a hint for the room's current step. The first press
// gives the step's first hint; a later press, once `nextAfter` seconds have
// passed, the next, more direct one. A new step starts again from its first.
// Only reads progress, never changes it.
class HintButton : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<HintButton>& t);

    void ShowHint();
    void HideHint();

    std::shared_ptr<const HintBook> hints;
    platform::Ref<platform::SceneObject> panel;
    platform::Ref<platform::Text> hintText;
    float nextAfter = 3;
    float showSeconds = 8;

    const std::string& Shown() const { return shown; }

protected:
    void Update() override;

private:
    void Compose();

    std::string shown;
    const HintStep* shownStep = nullptr;  // in `hints`, which this button keeps
    std::uint32_t composedIn = 0;
    std::string stepScene;
    int stepIndex = -1;
    int tier = -1;
    double sinceShown = 0;
};
