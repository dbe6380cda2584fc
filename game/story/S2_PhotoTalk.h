#pragma once

#include "platform/core/Component.h"

// Once `Dia` shows, the player is sent to the photo conversation; one try
// only: the component is gone whether the transition was taken or refused.
class S2_PhotoTalk : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<S2_PhotoTalk>& t);

    void Getphoto();

    platform::Ref<platform::SceneObject> Dia;

protected:
    void Update() override;
};
