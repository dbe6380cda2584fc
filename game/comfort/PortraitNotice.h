#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Held upright, the game asks to be turned sideways: `notice` is shown over
// everything while the window is taller than wide, and hidden again in
// landscape. The engine takes no taps meanwhile; nothing of the game changes.
class PortraitNotice : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<PortraitNotice>& t);

    platform::Ref<platform::SceneObject> notice;  // authored hidden

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
};
