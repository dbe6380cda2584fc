#include "game/flow/SetManager.h"

#include "platform/data/TypeBuilder.h"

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
