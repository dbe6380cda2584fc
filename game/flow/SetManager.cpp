/*
 * Opens one settings panel through a static reference that Awake fills, and tells callers whether
 * the pointer's taps belong to it.
 */
#include "game/flow/SetManager.h"

#include "game/flow/SetDrag.h"
#include "platform/data/TypeBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

void SetManager::Describe(platform::TypeBuilder<SetManager>& t) {
    t.Field("setui", &SetManager::setui);
    t.Method("setStart", &SetManager::setStart);
}

void SetManager::Awake() {
    instance = this;
    if (setui) setui->SetActive(false);
}

void SetManager::setStart() {
    if (setui) setui->SetActive(true);
}

bool SetManager::HoldsTaps() {
    SetManager* manager = instance.Get();
    // A panel under an inactive parent counts as closed.
    if (manager && manager->setui && manager->setui->ActiveInHierarchy()) return true;
    platform::Engine& engine = platform::Engine::Current();
    const platform::Input& input = engine.GetInput();
    // Climbs the parents, since the element hit may be a label inside the button that carries
    // SetDrag.
    for (const platform::SceneObject* under =
             engine.Ui().ElementAt(input.ScreenToReference(input.PointerScreenPosition()));
         under; under = under->Parent())
        if (under->GetComponent<SetDrag>()) return true;
    return false;
}
