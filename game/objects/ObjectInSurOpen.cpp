/*
 * Gives OpeningObject's behaviour a type of its own, adding no fields.
 */
#include "game/objects/ObjectInSurOpen.h"

#include "platform/data/TypeBuilder.h"

void ObjectInSurOpen::Describe(platform::TypeBuilder<ObjectInSurOpen>& t) {
    t.Base<OpeningObject>();
}
