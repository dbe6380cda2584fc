/*
 * Runs the default use of an item on an object: the required item completes it once, and other or
 * later ones do nothing.
 */
#include "game/objects/Interactive.h"

#include "game/audio/SoundManager.h"
#include "game/core/EventHandler.h"
#include "platform/core/Log.h"
#include "platform/data/TypeBuilder.h"

void Interactive::Describe(platform::TypeBuilder<Interactive>& t) {
    t.Field("requireItem", &Interactive::requireItem);
    t.Field("isDone", &Interactive::isDone);
    t.Field("useSound", &Interactive::useSound);
}

void Interactive::CheckItem(ItemName itemName) {
    if (itemName != requireItem || isDone) return;
    // Set first, so the reaction and the ItemUsedEvent listeners already find the object done.
    isDone = true;
    if (!useSound.empty()) SoundManager::PlaySound(useSound);
    OnClickedAction();
    EventHandler::CallItemUsedEvent(itemName);
}

void Interactive::EmptyClicked() {
    platform::Log::Write("空点");
}
