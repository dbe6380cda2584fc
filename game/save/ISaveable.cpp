/*
 * Hands this object's pointer to the save manager or, when there is none, logs its record name and
 * carries on.
 */
#include "game/save/ISaveable.h"

#include "game/save/SaveLoadManager.h"
#include "platform/core/Log.h"

void ISaveable::SaveableRegister() {
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->Register(this);
    else
        platform::Log::Write("No SaveLoadManager: " + SaveLoadManager::RecordNameOf(*this) +
                             " is not saved");
}
