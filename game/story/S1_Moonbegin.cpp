/*
 * Hides the fire at the start; hidemoon later shows it and hides the other three objects.
 */
#include "game/story/S1_Moonbegin.h"

#include "game/story/SceneScript.h"
#include "platform/data/TypeBuilder.h"

void S1_Moonbegin::Describe(platform::TypeBuilder<S1_Moonbegin>& t) {
    t.Field("moonbg", &S1_Moonbegin::moonbg);
    t.Field("fire", &S1_Moonbegin::fire);
    t.Field("came", &S1_Moonbegin::came);
    t.Field("dir", &S1_Moonbegin::dir);
    t.Method("hidemoon", &S1_Moonbegin::hidemoon);
}

void S1_Moonbegin::Awake() {
    scenescript::Show(fire, false);
}

// Sets fixed states instead of toggling, so a second call leaves the same picture.
void S1_Moonbegin::hidemoon() {
    scenescript::Show(fire, true);
    scenescript::Show(moonbg, false);
    scenescript::Show(came, false);
    scenescript::Show(dir, false);
}
