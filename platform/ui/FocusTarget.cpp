/*
 * Exposes the two focus components' fields to loading, with checks that reject a component whose
 * setup could not work.
 */
#include "platform/ui/FocusTarget.h"

#include "platform/data/TypeBuilder.h"
#include "platform/ui/UiRect.h"

namespace platform {

void FocusTarget::Describe(TypeBuilder<FocusTarget>& t) {
    t.Field("ring", &FocusTarget::ring);
    t.Field("first", &FocusTarget::first);
    t.Check([](const FocusTarget& f, LoadContext& ctx) {
        if (!f.Object().GetComponent<UiRect>())
            ctx.Fail("a FocusTarget needs a UiRect on its object");
        // An empty ring passes, since it stands for the component's own element, whose UiRect is
        // tested above.
        if (f.ring && !f.ring->GetComponent<UiRect>()) ctx.Fail("its ring has no UiRect");
    });
}

void ControlShortcut::Describe(TypeBuilder<ControlShortcut>& t) {
    t.Field("control", &ControlShortcut::control);
    t.Check([](const ControlShortcut& s, LoadContext& ctx) {
        if (s.control == Control::None) ctx.Fail("a ControlShortcut needs a control");
    });
}

}  // namespace platform
