/*
 * Translates key and controller names into Controls and back, using one table that is scanned from
 * the top in both directions. Stick axes stay out of the table, because their control depends on
 * the sign of the value.
 */
#include "platform/core/Controls.h"

#include <array>
#include <utility>

namespace platform {
namespace {

using Device = ControlEvent::Device;

// One row of the table; several rows may lead to the same control.
struct Binding {
    Device device;
    std::string_view name;
    Control control;
};

// Arrows, Enter or Space, Esc, Tab and H / L on a keyboard; the D-pad, A, B,
// the shoulders, Y and X on a controller.
constexpr std::array<Binding, 21> Bindings{{
    {Device::Key, "Up", Control::Up},
    {Device::Key, "Down", Control::Down},
    {Device::Key, "Left", Control::Left},
    {Device::Key, "Right", Control::Right},
    {Device::Key, "Return", Control::Accept},
    {Device::Key, "Space", Control::Accept},
    {Device::Key, "Escape", Control::Back},
    {Device::Key, "Tab", Control::NextPage},
    {Device::Key, "ShiftTab", Control::PreviousPage},
    {Device::Key, "H", Control::Hint},
    {Device::Key, "L", Control::Label},
    {Device::Pad, "dpup", Control::Up},
    {Device::Pad, "dpdown", Control::Down},
    {Device::Pad, "dpleft", Control::Left},
    {Device::Pad, "dpright", Control::Right},
    {Device::Pad, "a", Control::Accept},
    {Device::Pad, "b", Control::Back},
    {Device::Pad, "leftshoulder", Control::PreviousPage},
    {Device::Pad, "rightshoulder", Control::NextPage},
    {Device::Pad, "y", Control::Hint},
    {Device::Pad, "x", Control::Label},
}};

}  // namespace

bool IsStickAxis(Device device, std::string_view name) {
    return device == Device::Pad && (name == "leftx" || name == "lefty");
}

// `value` matters only for stick axes. For keys and buttons it is ignored, so telling a press from
// a release is up to the caller.
Control ControlOf(Device device, std::string_view name, int value) {
    if (IsStickAxis(device, name)) {
        if (value == 0) return Control::None;
        if (name == "leftx") return value < 0 ? Control::Left : Control::Right;
        // Negative is up on the vertical axis: `lefty` at -1 gives Up and at 1 gives Down.
        return value < 0 ? Control::Up : Control::Down;
    }
    for (const Binding& b : Bindings)
        if (b.device == device && b.name == name) return b.control;
    return Control::None;
}

// The first matching row wins, so Accept on the keyboard is named "Return", not "Space". The view
// points at a literal and stays valid.
std::string_view NameOf(Device device, Control control) {
    for (const Binding& b : Bindings)
        if (b.device == device && b.control == control) return b.name;
    // Empty when the device has no row for the control, as with Control::None.
    return {};
}

std::string_view DeviceName(Device device) {
    return device == Device::Key ? "key" : "pad";
}

}  // namespace platform
