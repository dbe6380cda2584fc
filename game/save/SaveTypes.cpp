/*
 * Registers SaveLoadManager with the type registry it is handed.
 */
#include "game/save/SaveTypes.h"

#include "game/save/SaveLoadManager.h"
#include "platform/data/TypeBuilder.h"

void RegisterSaveTypes(platform::TypeRegistry& types) {
    REGISTER_TYPE(types, SaveLoadManager);
}
