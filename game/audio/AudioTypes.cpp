/*
 * Makes SoundManager known to the registry that the caller passes in.
 */
#include "game/audio/AudioTypes.h"

#include "game/audio/SoundManager.h"
#include "platform/data/TypeBuilder.h"

void RegisterAudioTypes(platform::TypeRegistry& types) {
    REGISTER_TYPE(types, SoundManager);
}
