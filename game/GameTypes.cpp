#include "game/GameTypes.h"

#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Menu.h"
#include "game/flow/MiniGame.h"
#include "game/flow/SetDrag.h"
#include "game/flow/SetManager.h"
#include "game/flow/ShowInStoryScenes.h"
#include "game/flow/Teleport.h"
#include "game/flow/TransitionManager.h"
#include "game/inventory/ItemDataList.h"
#include "game/save/SaveLoadManager.h"
#include "platform/TypeBuilder.h"

void RegisterGameTypes(platform::TypeRegistry& types) {
    // Core, flow, save, audio, item catalogue.
    types.Register<ItemDetails>("ItemDetails");
    types.Register<ItemDataList>("ItemDataList");
    types.Register<SaveLoadManager>("SaveLoadManager");
    types.Register<SoundManager>("SoundManager");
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
}
