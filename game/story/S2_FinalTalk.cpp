/*
 * Hides the talk and its UI in Awake, then shows both on an empty-handed tap or a call from scene
 * data, and removes itself.
 */
#include "game/story/S2_FinalTalk.h"

#include "game/story/SceneScript.h"
#include "platform/data/TypeBuilder.h"

void S2_FinalTalk::Describe(platform::TypeBuilder<S2_FinalTalk>& t) {
    t.Base<Interactive>();
    t.Field("talkcontr", &S2_FinalTalk::talkcontr);
    t.Field("UIcontr", &S2_FinalTalk::UIcontr);
    t.Method("showpathS2", &S2_FinalTalk::showpathS2);
    t.Check([](const S2_FinalTalk& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "talkcontr", bool(s.talkcontr));
    });
}

void S2_FinalTalk::Awake() {
    // Showing talkcontr is what starts the talk, so it has to be off until then.
    scenescript::Show(talkcontr, false);
    scenescript::Show(UIcontr, false);
}

void S2_FinalTalk::EmptyClicked() {
    showpathS2();
}

void S2_FinalTalk::showpathS2() {
    scenescript::Show(talkcontr, true);  // starts the talk it holds
    scenescript::Show(UIcontr, true);
    Destroy();
}
