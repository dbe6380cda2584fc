#pragma once

#include "platform/core/Component.h"
#include "platform/data/CallbackList.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

// A clickable UI element: a click while interactable raises onClick.
// A button that is not interactable is drawn dimmed.
class Button : public Component, public UiPointerHandler {
public:
    static void Describe(TypeBuilder<Button>& t);
    void OnPointerClick() override;

    bool interactable = true;
    CallbackList onClick;
};

}  // namespace platform
