/*
 * Forwards a button's call to the current SetManager; without one the call does nothing.
 */
#include "game/flow/SetDrag.h"

#include "game/flow/SetManager.h"
#include "platform/data/TypeBuilder.h"

void SetDrag::Describe(platform::TypeBuilder<SetDrag>& t) {
    t.Method("setdrag", &SetDrag::setdrag);
}

void SetDrag::setdrag() {
    if (SetManager* manager = SetManager::instance.Get()) manager->setStart();
}
