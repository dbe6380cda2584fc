#pragma once

#include <memory>
#include <string>

#include "game/comfort/ObjectLabels.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/ui/Text.h"
#include "platform/world/BoxCollider2D.h"

// The name of a world object near the pointer. A finger cannot hover, so on
// touch the name shows after a long press that stays in place; with a mouse it
// shows while the pointer is over the object. The tap itself acts as always,
// unless the player chose 点按显示名称: then a finger's first tap on a named
// object only shows its name (the press is taken, so nothing else acts on it)
// and a second tap on the same object acts; a tap anywhere else hides it.
// X on a controller or L on a keyboard names what the focus ring is on, until
// the ring moves or for a few seconds.
// Must update before CursorManager: it sits above it in the persistent scene.
class TapLabel : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<TapLabel>& t);

    static constexpr double LongPressSeconds = 0.5;
    // A finger that moves further than this (reference pixels) is not a long press.
    static constexpr float StillDistance = 40;
    // How long the name stays after the finger lifts.
    static constexpr double LingerSeconds = 1.0;
    // How long the name of what the focus is on stays.
    static constexpr double FocusNameSeconds = 3.0;

    platform::Ref<platform::SceneObject> label;  // the box, authored hidden
    platform::Ref<platform::Text> labelText;
    std::shared_ptr<const ObjectLabels> names;

    bool Showing() const { return label && label->ActiveSelf(); }
    const std::string& Shown() const { return shown; }
    // True while the pointer (a mouse) is over something a tap can reach.
    bool OverTappable() const { return overTappable; }
    // The object a first tap named, waiting for its second tap; empty if none.
    platform::SceneObject* Named() const { return named.Get(); }

protected:
    void Update() override;

private:
    platform::BoxCollider2D* TappableUnderPointer() const;
    // The label of the tappable object under the pointer, or empty.
    std::string NameUnderPointer() const;
    void Show(const std::string& name);
    // Near `near` (reference coordinates) instead of the pointer.
    void ShowNear(const std::string& name, platform::Vector2 near);
    // Names the focused object, if it has a name; false otherwise.
    bool NameFocused();
    // Whether the label, centred there, would lie on a UI element or on a
    // tappable object other than the one pointed at.
    bool Covers(platform::Vector2 centre) const;
    void Hide();
    // The first or second tap of 点按显示名称, on the frame the finger lands.
    void TapToName();

    std::string shown;
    std::string pressedName;
    double pressSeconds = 0;
    double lingerLeft = 0;
    bool pressing = false;
    bool overTappable = false;
    platform::Vector2 pressAt;
    platform::Ref<platform::SceneObject> named;
    platform::Ref<platform::SceneObject> focusNamed;  // named for the focus ring
    double focusNameLeft = 0;
};
