#pragma once

#include "platform/core/Component.h"

// The end of the guide: once the inner drawer shows, the guide goes, the
// player is free again (the guide's talk ends without giving control back)
// and the guide's objects are removed.
class S1_Guide01PicKey : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<S1_Guide01PicKey>& t);

    void clickKey();

    platform::Ref<platform::SceneObject> Guide01;
    platform::Ref<platform::SceneObject> InnerDraw;
    platform::Ref<platform::SceneObject> dia01;
    platform::Ref<platform::SceneObject> dia02;

protected:
    void Update() override;
};
