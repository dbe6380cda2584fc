#pragma once

#include "platform/core/Component.h"
#include "platform/core/Controls.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/EnumTraits.h"

namespace platform {

// On a UI element that takes taps without a pointer handler of its own (a
// talk's full-screen catcher, read by the talk): the focus ring offers it too.
class FocusTarget : public Component {
public:
    static void Describe(TypeBuilder<FocusTarget>& t);

    // The element the ring outlines and moves from (the talk's panel); empty: this one.
    Ref<SceneObject> ring;
    // The focus goes here as soon as it appears.
    bool first = true;
};

// On a UI button that a key or a controller button presses wherever the focus
// is (the inventory bar's arrows, the hint), as long as a tap could reach it.
class ControlShortcut : public Component {
public:
    static void Describe(TypeBuilder<ControlShortcut>& t);

    Control control = Control::None;
};

template <>
struct EnumTraits<Control> {
    static const std::vector<std::pair<std::string_view, Control>>& Entries() {
        static const std::vector<std::pair<std::string_view, Control>> entries = {
            {"None", Control::None},         {"Accept", Control::Accept},
            {"Back", Control::Back},         {"PreviousPage", Control::PreviousPage},
            {"NextPage", Control::NextPage}, {"Hint", Control::Hint},
            {"Label", Control::Label}};
        return entries;
    }
};

}  // namespace platform
