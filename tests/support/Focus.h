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
    for (int presses = 0; presses < 60; ++presses) {
        switch (game.GetEngine().Focus().NextPressToward(object)) {
            case platform::Control::Accept:
                return true;
            case platform::Control::Up:
                game.PressKey("Up");
                break;
            case platform::Control::Down:
                game.PressKey("Down");
                break;
            case platform::Control::Left:
                game.PressKey("Left");
                break;
            case platform::Control::Right:
                game.PressKey("Right");
                break;
            default:
                return false;
        }
    }
    return false;
}

}  // namespace testsupport
