/*
 * Fills the type registry in one call, game types before DemoActions.
 */
#include "app/Registration.h"

#include "app/DemoActions.h"
#include "game/GameTypes.h"
#include "platform/data/TypeBuilder.h"

void RegisterAllTypes(platform::TypeRegistry& types) {
    RegisterGameTypes(types);
    REGISTER_TYPE(types, DemoActions);
}
