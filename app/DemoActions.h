#pragma once

#include "platform/core/Component.h"

// The demo scene's button target: shows in the log that a click got through.
class DemoActions : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<DemoActions>& t);
    void ButtonClicked();
};
