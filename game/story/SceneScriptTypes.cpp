/*
 * Adds the scene scripts to the registry passed in, one macro line per class.
 */
#include "game/story/SceneScriptTypes.h"

#include "game/story/S0_logicEnd.h"
#include "game/story/S0_logicVideo.h"
#include "game/story/S1_ClockEnd.h"
#include "game/story/S1_Guide01PicKey.h"
#include "game/story/S1_Moonbegin.h"
#include "game/story/S2_FinalTalk.h"
#include "game/story/S2_LipContrl.h"
#include "game/story/S2_PhotoTalk.h"
#include "game/story/S2_SwitchLadder.h"
#include "game/story/S3_Ears03to02.h"
#include "platform/data/TypeBuilder.h"

// After RegisterObjectTypes: three of them derive Interactive.
void RegisterSceneScriptTypes(platform::TypeRegistry& types) {
    // S2_SwitchLadder names Interactive as its base in Describe, which is why the object types
    // have to be registered before this runs. A new script needs its include above and a line
    // here.
    REGISTER_TYPE(types, S0_logicVideo);
    REGISTER_TYPE(types, S0_logicEnd);
    REGISTER_TYPE(types, S1_ClockEnd);
    REGISTER_TYPE(types, S1_Guide01PicKey);
    REGISTER_TYPE(types, S1_Moonbegin);
    REGISTER_TYPE(types, S2_PhotoTalk);
    REGISTER_TYPE(types, S2_FinalTalk);
    REGISTER_TYPE(types, S2_LipContrl);
    REGISTER_TYPE(types, S2_SwitchLadder);
    REGISTER_TYPE(types, S3_Ears03to02);
}
