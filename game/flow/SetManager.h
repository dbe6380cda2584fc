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
    // The settings are open, or the pointer is on a button that opens them: a
    // conversation under them waits, as their taps are not its own.
    static bool HoldsTaps();

    platform::Ref<platform::SceneObject> setui;

protected:
    void Awake() override;
};
