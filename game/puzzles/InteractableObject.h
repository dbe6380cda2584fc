#pragma once

#include "platform/core/Component.h"
#include "platform/data/CallbackList.h"
#include "platform/ui/PointerHandlers.h"

namespace Corvane::Latchwork {

// A puzzle piece: it knows only its own value and raises OnValueReturn when the
// player taps its collider. The puzzle that starts attaches its callbacks here.
class InteractableObject : public platform::Component, public platform::ColliderPointerHandler {
public:
    virtual int ObjectValue() const = 0;
    virtual void ObjectValue(int value) = 0;
    // The piece was activated: raises OnValueReturn.
    virtual void OnValueChanged() = 0;
    virtual void OnValueChanged(int i) = 0;
    // The value the scene data gives the piece (ObjectValue holds it from the
    // piece's first frame on); read by the puzzles' load checks.
    virtual int AuthoredValue() const = 0;

    void OnColliderPointerDown() override { OnValueChanged(); }

    // Filled at run time only, by the puzzles' StartGame.
    platform::CallbackList OnValueReturn;
};

// The two pieces differ only in the puzzles that use them: a value from the
// scene data, copied into ObjectValue before the first frame.
class ValuePiece : public InteractableObject {
public:
    static void Describe(platform::TypeBuilder<ValuePiece>& t);

    int ObjectValue() const override { return objectValue; }
    void ObjectValue(int v) override { objectValue = v; }
    void OnValueChanged() override { OnValueReturn.Invoke(); }
    void OnValueChanged(int) override {}
    int AuthoredValue() const override { return value; }

protected:
    ValuePiece() = default;
    void Start() override { objectValue = value; }

private:
    int value = 0;
    int objectValue = 0;
};

// A tile of a tile-swap board.
class PositionController : public ValuePiece {
public:
    static void Describe(platform::TypeBuilder<PositionController>& t);
};

// A button of a code lock.
class SequencialInputController : public ValuePiece {
public:
    static void Describe(platform::TypeBuilder<SequencialInputController>& t);
};

}  // namespace Corvane::Latchwork
