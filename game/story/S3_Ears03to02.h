#pragma once

#include "platform/core/Component.h"

// With both the ear and the eye in place, `orange` shows; nothing hides it again.
class S3_Ears03to02 : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<S3_Ears03to02>& t);

    platform::Ref<platform::SceneObject> ear;
    platform::Ref<platform::SceneObject> eye;
    platform::Ref<platform::SceneObject> orange;

protected:
    void Awake() override;
    void Update() override;
};
