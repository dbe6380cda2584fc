#include "game/GameTypes.h"

#include "game/audio/AudioTypes.h"
#include "game/comfort/ComfortTypes.h"
#include "game/core/CoreTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/inventory/InventoryTypes.h"
#include "game/objects/ObjectTypes.h"
#include "game/puzzles/PuzzleTypes.h"
#include "game/save/SaveTypes.h"
#include "game/story/SceneScriptTypes.h"
#include "game/story/StoryTypes.h"

// Each folder lists its own types. A base type is registered before the types
// derived from it, so the folders go in dependency order.
void RegisterGameTypes(platform::TypeRegistry& types) {
    RegisterCoreTypes(types);
    RegisterInventoryTypes(types);
    RegisterSaveTypes(types);
    RegisterAudioTypes(types);
    RegisterFlowTypes(types);
    RegisterPuzzleTypes(types);
    RegisterObjectTypes(types);
    RegisterSceneScriptTypes(types);
    RegisterStoryTypes(types);
    RegisterComfortTypes(types);
}
