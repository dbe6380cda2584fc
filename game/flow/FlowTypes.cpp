/*
 * Passes the flow components and data types to the registry, one entry per type. A new type needs
 * its own entry here and its declaration included above; not every type listed has a header of its
 * own name.
 */
#include "game/flow/FlowTypes.h"

#include "game/flow/AppLifecycle.h"
#include "game/flow/GameManager.h"
#include "game/flow/Menu.h"
#include "game/flow/MiniGame.h"
#include "game/flow/SetDrag.h"
#include "game/flow/SetManager.h"
#include "game/flow/ShowInStoryScenes.h"
#include "game/flow/Teleport.h"
#include "game/flow/TransitionManager.h"
#include "platform/data/TypeBuilder.h"

void RegisterFlowTypes(platform::TypeRegistry& types) {
    REGISTER_TYPE(types, TransitionManager);
    REGISTER_TYPE(types, Teleport);
    REGISTER_TYPE(types, GameManager);
    REGISTER_TYPE(types, MiniGame);
    REGISTER_TYPE(types, GameDetails);
    REGISTER_TYPE(types, MiniGame_SQ);
    REGISTER_TYPE(types, Menu);
    REGISTER_TYPE(types, SetManager);
    REGISTER_TYPE(types, SetDrag);
    REGISTER_TYPE(types, ShowInStoryScenes);
    REGISTER_TYPE(types, AppLifecycle);
}
