#pragma once

#include "platform/core/Component.h"

// A picture switch of the moonlit window, called from scene data: the fire
// comes, the moon and its light go.
class S1_Moonbegin : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<S1_Moonbegin>& t);

    void hidemoon();

    platform::Ref<platform::SceneObject> moonbg;
    platform::Ref<platform::SceneObject> fire;
    platform::Ref<platform::SceneObject> came;
    platform::Ref<platform::SceneObject> dir;

protected:
    void Awake() override;
};
