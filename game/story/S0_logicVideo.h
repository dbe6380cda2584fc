#pragma once

#include "platform/core/Component.h"
#include "platform/media/VideoPlayer.h"

// The end of the opening video: the talk that follows is shown and the video
// hidden. Placed on `videoholder` itself, hiding it also ends the test.
class S0_logicVideo : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<S0_logicVideo>& t);

    platform::Ref<platform::VideoPlayer> vp;
    platform::Ref<platform::SceneObject> videoholder;
    platform::Ref<platform::SceneObject> talkholder;

protected:
    void Awake() override;
    void Update() override;
};
