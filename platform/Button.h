#pragma once

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/PointerHandlers.h"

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
