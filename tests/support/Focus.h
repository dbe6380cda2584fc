#pragma once

// Moves the focus ring by the arrow keys, as a player at the keyboard would.
#include "platform/core/Controls.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/FocusSystem.h"

namespace testsupport {

// Presses the arrows the ring's own way there asks for (a frame down, a frame
// up each) until it is on `object`; false if no presses lead there.
inline bool FocusOn(platform::HeadlessGame& game, const platform::SceneObject& object) {
    using platform::Control;
    for (int presses = 0; presses < 60; ++presses) {
        const Control press = game.GetEngine().Focus().NextPressToward(object);
        if (press == Control::Accept) return true;
        const char* key = press == Control::Up      ? "Up"
                          : press == Control::Down  ? "Down"
                          : press == Control::Left  ? "Left"
                          : press == Control::Right ? "Right"
                                                    : nullptr;
        if (!key) return false;
        game.PressKey(key);
    }
    return false;
}

}  // namespace testsupport
