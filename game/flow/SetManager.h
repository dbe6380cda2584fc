#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Holds the settings panel: hidden when created, shown by setStart().
// Closing it is scene data (a button that deactivates the panel).
class SetManager : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<SetManager>& t);

    // The last SetManager created (reads empty once it is destroyed).
    static inline platform::Ref<SetManager> instance;

    void setStart();

    platform::Ref<platform::SceneObject> setui;

protected:
    void Awake() override;
};
