/*
 * Hides `orange` on waking, then polls the two flags each frame and shows it once both are on in
 * the same frame.
 */
#include "game/story/S3_Ears03to02.h"

#include "game/story/SceneScript.h"
#include "platform/data/TypeBuilder.h"

void S3_Ears03to02::Describe(platform::TypeBuilder<S3_Ears03to02>& t) {
    t.Field("ear", &S3_Ears03to02::ear);
    t.Field("eye", &S3_Ears03to02::eye);
    t.Field("orange", &S3_Ears03to02::orange);
    t.Check([](const S3_Ears03to02& s, platform::LoadContext& ctx) {
        scenescript::Require(ctx, "ear", bool(s.ear));
        scenescript::Require(ctx, "eye", bool(s.eye));
        scenescript::Require(ctx, "orange", bool(s.orange));
    });
}

// Awake runs before the first Update, so `orange` starts hidden even if the scene data has it
// visible.
void S3_Ears03to02::Awake() {
    scenescript::Show(orange, false);
}

void S3_Ears03to02::Update() {
    if (scenescript::IsOn(ear) && scenescript::IsOn(eye)) scenescript::Show(orange, true);
}
