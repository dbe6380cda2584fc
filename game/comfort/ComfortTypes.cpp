#include "game/comfort/ComfortTypes.h"

#include "game/comfort/DebugHelp.h"
#include "game/comfort/DialogueLog.h"
#include "game/comfort/GameSettings.h"
#include "game/comfort/HideDuringTalk.h"
#include "game/comfort/HintBook.h"
#include "game/comfort/HintButton.h"
#include "game/comfort/Hotspots.h"
#include "game/comfort/LargeText.h"
#include "game/comfort/ObjectLabels.h"
#include "game/comfort/PortraitNotice.h"
#include "game/comfort/SettingsRows.h"
#include "game/comfort/TalkDimmer.h"
#include "game/comfort/TapLabel.h"
#include "game/comfort/VideoSkip.h"
#include "game/comfort/WrongTry.h"
#include "platform/data/TypeBuilder.h"

void RegisterComfortTypes(platform::TypeRegistry& types) {
    types.Register<GameSettings>("GameSettings");
    types.Register<ObjectLabel>("ObjectLabel");
    types.Register<RoomLabels>("RoomLabels");
    types.Register<ObjectLabels>("ObjectLabels");
    types.Register<TapLabel>("TapLabel");
    types.Register<Hotspots>("Hotspots");
    types.Register<HintStep>("HintStep");
    types.Register<RoomHints>("RoomHints");
    types.Register<HintBook>("HintBook");
    types.Register<HintButton>("HintButton");
    types.Register<VideoSkip>("VideoSkip");
    types.Register<DialogueBacklog>("DialogueBacklog");
    types.Register<TalkDimmer>("TalkDimmer");
    types.Register<DebugHelp>("DebugHelp");
    types.Register<NearMiss>("NearMiss");
    types.Register<WrongTryLines>("WrongTryLines");
    types.Register<WrongTry>("WrongTry");
    types.Register<PortraitNotice>("PortraitNotice");
    types.Register<HideDuringTalk>("HideDuringTalk");
    types.Register<SettingsRows>("SettingsRows");
    types.Register<LargeTextPart>("LargeTextPart");
    types.Register<LargeTextLayout>("LargeTextLayout");
    types.Register<LargeText>("LargeText");
}
