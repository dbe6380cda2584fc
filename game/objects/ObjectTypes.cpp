#include "game/objects/ObjectTypes.h"

#include "game/objects/Changepic.h"
#include "game/objects/Interactive.h"
#include "game/objects/ObjectChange.h"
#include "game/objects/ObjectInSurOpen.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/OpeningObject.h"
#include "platform/data/TypeBuilder.h"

void RegisterObjectTypes(platform::TypeRegistry& types) {
    types.Register<Interactive>("Interactive");
    types.Register<ObjectManager>("ObjectManager");
    types.Register<OpeningObject>("OpeningObject");
    types.Register<ObjectChange>("ObjectChange");
    types.Register<ObjectInSurOpen>("ObjectInSurOpen");
    types.Register<Changepic>("Changepic");
}
