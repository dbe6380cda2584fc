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
    types.Register<DialogueSpeakers>("DialogueSpeakers");
    types.Register<Dialog01S01Start>("Dialog01S01Start");
    types.Register<Dialog02Guide01>("Dialog02Guide01");
    types.Register<Dialog03S01end>("Dialog03S01end");
    types.Register<Dialog04S02Start>("Dialog04S02Start");
    types.Register<Dialog05S02Mid>("Dialog05S02Mid");
    types.Register<Dialog06S02End>("Dialog06S02End");
    types.Register<Dialog07S03Start>("Dialog07S03Start");
    types.Register<Dialog08S03Mid01>("Dialog08S03Mid01");
    types.Register<Dialog09S03Mid02Hide>("Dialog09S03Mid02Hide");
    types.Register<Dialog10S03Mid03Hide>("Dialog10S03Mid03Hide");
    types.Register<Dialog11S03End01>("Dialog11S03End01");
    types.Register<Dialog12S03End02>("Dialog12S03End02");
    types.Register<DialogueBench>("DialogueBench");
}
