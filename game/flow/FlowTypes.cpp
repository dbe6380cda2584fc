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
    types.Register<TransitionManager>("TransitionManager");
    types.Register<Teleport>("Teleport");
    types.Register<GameManager>("GameManager");
    types.Register<MiniGame>("MiniGame");
    types.Register<GameDetails>("GameDetails");
    types.Register<MiniGame_SQ>("MiniGame_SQ");
    types.Register<Menu>("Menu");
    types.Register<SetManager>("SetManager");
    types.Register<SetDrag>("SetDrag");
    types.Register<ShowInStoryScenes>("ShowInStoryScenes");
    types.Register<AppLifecycle>("AppLifecycle");
}
