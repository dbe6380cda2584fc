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
    types.Register<S0_logicVideo>("S0_logicVideo");
    types.Register<S0_logicEnd>("S0_logicEnd");
    types.Register<S1_ClockEnd>("S1_ClockEnd");
    types.Register<S1_Guide01PicKey>("S1_Guide01PicKey");
    types.Register<S1_Moonbegin>("S1_Moonbegin");
    types.Register<S2_PhotoTalk>("S2_PhotoTalk");
    types.Register<S2_FinalTalk>("S2_FinalTalk");
    types.Register<S2_LipContrl>("S2_LipContrl");
    types.Register<S2_SwitchLadder>("S2_SwitchLadder");
    types.Register<S3_Ears03to02>("S3_Ears03to02");
}
