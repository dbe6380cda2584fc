/*
 * Puts the player helps and the developer panel on the registry's list, data types and components
 * alike. A new type that scene files should name needs its own line here and its header above. The
 * enums in GameSettings.h have no entry: the settings file is read and written by GameSettings
 * itself.
 */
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
    REGISTER_TYPE(types, GameSettings);
    REGISTER_TYPE(types, ObjectLabel);
    REGISTER_TYPE(types, RoomLabels);
    REGISTER_TYPE(types, ObjectLabels);
    REGISTER_TYPE(types, TapLabel);
    REGISTER_TYPE(types, Hotspots);
    REGISTER_TYPE(types, HintStep);
    REGISTER_TYPE(types, RoomHints);
    REGISTER_TYPE(types, HintBook);
    REGISTER_TYPE(types, HintButton);
    REGISTER_TYPE(types, VideoSkip);
    // Declared in DialogueLog.h; the dialoguelog functions beside it are plain functions and need
    // no entry.
    REGISTER_TYPE(types, DialogueBacklog);
    REGISTER_TYPE(types, TalkDimmer);
    // Registered in normal runs too: the component checks DebugMode itself.
    REGISTER_TYPE(types, DebugHelp);
    REGISTER_TYPE(types, NearMiss);
    REGISTER_TYPE(types, WrongTryLines);
    REGISTER_TYPE(types, WrongTry);
    REGISTER_TYPE(types, PortraitNotice);
    REGISTER_TYPE(types, HideDuringTalk);
    REGISTER_TYPE(types, SettingsRows);
    REGISTER_TYPE(types, LargeTextPart);
    REGISTER_TYPE(types, LargeTextLayout);
    REGISTER_TYPE(types, LargeText);
}
