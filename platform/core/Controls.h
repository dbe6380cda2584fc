#pragma once

#include <string>
#include <string_view>

namespace platform {

// What a key or a controller button does in the game, whichever device it came from.
enum class Control {
    None,
    Up,
    Down,
    Left,
    Right,
    Accept,        // taps what the focus is on
    Back,          // as the back key: the menu from a room, quitting from the menu
    PreviousPage,  // the inventory bar's previous item
    NextPage,
    Hint,
    Label,  // names what the focus is on
};

// A key or a controller button going down or up, or the left stick leaving or
// coming back to its middle. Names are the backend-neutral ones replays use.
struct ControlEvent {
    enum class Device { Key, Pad };
    Device device = Device::Key;
    // Keys: "Up", "Down", "Left", "Right", "Return", "Space", "Escape", "Tab",
    // "ShiftTab", "H", "L". Pad buttons: "a", "b", "x", "y", "leftshoulder",
    // "rightshoulder", "dpup", "dpdown", "dpleft", "dpright". The stick's axes: "leftx", "lefty".
    std::string name;
    // A key or button: 1 down, 0 up. An axis: -1 (left or up), 0 (in its dead zone) or 1.
    int value = 1;
    friend bool operator==(const ControlEvent&, const ControlEvent&) = default;
};

// What a key or button means: Control::None for one the game does not use.
// For an axis, what it means pushed to `value` (-1 or 1).
Control ControlOf(ControlEvent::Device device, std::string_view name, int value = 1);
// "leftx" and "lefty".
bool IsStickAxis(ControlEvent::Device device, std::string_view name);
// The first name bound to `control` on `device` ("dpup" for Up on a pad); empty if none.
std::string_view NameOf(ControlEvent::Device device, Control control);
// "key" or "pad", as replays write the device.
std::string_view DeviceName(ControlEvent::Device device);

}  // namespace platform
