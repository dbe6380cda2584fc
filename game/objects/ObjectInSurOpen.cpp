#include "game/objects/ObjectInSurOpen.h"

#include "platform/TypeBuilder.h"

void ObjectInSurOpen::Describe(platform::TypeBuilder<ObjectInSurOpen>& t) {
    t.Base<OpeningObject>();
}
