#pragma once

#include "platform/core/Component.h"

// Lets a button in any scene open the settings panel of the persistent scene.
class SetDrag : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<SetDrag>& t);
    void setdrag();
};
