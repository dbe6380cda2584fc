/*
 * Adds the dialogue classes and their helpers to the registry passed in, one macro line per class.
 * The registry is what turns a type name found in data into a class.
 */
#include "game/story/StoryTypes.h"

#include "game/story/Dialog01S01Start.h"
#include "game/story/Dialog02Guide01.h"
#include "game/story/Dialog03S01end.h"
#include "game/story/Dialog04S02Start.h"
#include "game/story/Dialog05S02Mid.h"
#include "game/story/Dialog06S02End.h"
#include "game/story/Dialog07S03Start.h"
#include "game/story/Dialog08S03Mid01.h"
#include "game/story/Dialog09S03Mid02Hide.h"
#include "game/story/Dialog10S03Mid03Hide.h"
#include "game/story/Dialog11S03End01.h"
#include "game/story/Dialog12S03End02.h"
#include "game/story/DialogueBench.h"
#include "game/story/DialogueSpeakers.h"
#include "platform/data/TypeBuilder.h"

void RegisterStoryTypes(platform::TypeRegistry& types) {
    // A new dialogue class needs both its include above and a line here; without the line, a
    // lookup of its name in the registry finds nothing.
    REGISTER_TYPE(types, DialogueSpeakers);
    REGISTER_TYPE(types, Dialog01S01Start);
    REGISTER_TYPE(types, Dialog02Guide01);
    REGISTER_TYPE(types, Dialog03S01end);
    REGISTER_TYPE(types, Dialog04S02Start);
    REGISTER_TYPE(types, Dialog05S02Mid);
    REGISTER_TYPE(types, Dialog06S02End);
    REGISTER_TYPE(types, Dialog07S03Start);
    REGISTER_TYPE(types, Dialog08S03Mid01);
    REGISTER_TYPE(types, Dialog09S03Mid02Hide);
    REGISTER_TYPE(types, Dialog10S03Mid03Hide);
    REGISTER_TYPE(types, Dialog11S03End01);
    REGISTER_TYPE(types, Dialog12S03End02);
    REGISTER_TYPE(types, DialogueBench);
}
