/*
 * Each frame Update hands over to Getphoto, which tests `Dia` itself, so a call by its registered
 * name also does nothing while `Dia` is off.
 */
#include "game/story/S2_PhotoTalk.h"

#include "game/story/SceneScript.h"
#include "platform/data/TypeBuilder.h"

void S2_PhotoTalk::Describe(platform::TypeBuilder<S2_PhotoTalk>& t) {
    t.Field("Dia", &S2_PhotoTalk::Dia);
    t.Method("Getphoto", &S2_PhotoTalk::Getphoto);
    t.Check([](const S2_PhotoTalk& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "Dia", bool(s.Dia));
    });
}

void S2_PhotoTalk::Update() {
    Getphoto();
}

void S2_PhotoTalk::Getphoto() {
    if (!scenescript::IsOn(Dia)) return;
    scenescript::TransitionFromActive("Flower_PhotoTalk");
    Destroy();
}
