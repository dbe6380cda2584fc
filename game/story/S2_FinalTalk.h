#pragma once

#include "game/objects/Interactive.h"

// The closing conversation of chapter 2 starts when the player taps this
// object with an empty hand; then the component is gone and later taps do nothing.
class S2_FinalTalk : public Interactive {
public:
    static void Describe(platform::TypeBuilder<S2_FinalTalk>& t);

    void EmptyClicked() override;
    void showpathS2();

    platform::Ref<platform::SceneObject> talkcontr;
    platform::Ref<platform::SceneObject> UIcontr;

protected:
    void Awake() override;
};
