/*
 * Adds the scene list asset to the given type registry.
 */
#include "game/core/CoreTypes.h"

#include "game/core/StoryScenes.h"
#include "platform/data/TypeBuilder.h"

void RegisterCoreTypes(platform::TypeRegistry& types) {
    REGISTER_TYPE(types, StoryScenes);
}
