#include "game/GameTypes.h"

#include "platform/TypeBuilder.h"

void RegisterGameTypes(platform::TypeRegistry& types) {
    (void)types;
}
