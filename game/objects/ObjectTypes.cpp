/*
 * Registers the six object component types, one entry for each class. Interactive stands ahead of
 * OpeningObject, which names it as its base in its own description.
 */
#include "game/objects/ObjectTypes.h"

#include "game/objects/Changepic.h"
#include "game/objects/Interactive.h"
#include "game/objects/ObjectChange.h"
#include "game/objects/ObjectInSurOpen.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/OpeningObject.h"
#include "platform/data/TypeBuilder.h"

void RegisterObjectTypes(platform::TypeRegistry& types) {
    REGISTER_TYPE(types, Interactive);
    REGISTER_TYPE(types, ObjectManager);
    REGISTER_TYPE(types, OpeningObject);
    REGISTER_TYPE(types, ObjectChange);
    REGISTER_TYPE(types, ObjectInSurOpen);
    REGISTER_TYPE(types, Changepic);
}
