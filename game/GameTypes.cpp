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
#include "game/inventory/CursorManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUI.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemDataList.h"
#include "game/inventory/ItemTooltip.h"
#include "game/inventory/SlotUI.h"
#include "game/objects/Changepic.h"
#include "game/objects/Interactive.h"
#include "game/objects/ObjectChange.h"
#include "game/objects/ObjectInSurOpen.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/OpeningObject.h"
#include "game/puzzles/GameRealKey_SQ.h"
#include "game/save/SaveLoadManager.h"
#include "platform/data/TypeBuilder.h"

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
    // Inventory, bar, pointer; world objects and their state.
    types.Register<Item>("Item");
    types.Register<InventoryManager>("InventoryManager");
    types.Register<ItemTooltip>("ItemTooltip");
    types.Register<SlotUI>("SlotUI");
    types.Register<InventoryUI>("InventoryUI");
    types.Register<CursorManager>("CursorManager");
    types.Register<GameRealKey_SQ>("GameRealKey_SQ");
    types.Register<Interactive>("Interactive");
    types.Register<ObjectManager>("ObjectManager");
    types.Register<OpeningObject>("OpeningObject");
    types.Register<ObjectChange>("ObjectChange");
    types.Register<ObjectInSurOpen>("ObjectInSurOpen");
    types.Register<Changepic>("Changepic");
}
