#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Base of a manager that must be unique and reachable from anywhere:
// TransitionManager::Instance(). A second one, created while the first lives,
// destroys its whole scene object (at the end of the frame) and never registers.
template <class T>
class Singleton : public platform::Component {
public:
    // The registered manager, or nullptr.
    static T* Instance() { return instance.Get(); }
    static bool IsInitialized() { return instance.Get() != nullptr; }

protected:
    // An override calls the base first.
    void Awake() override {
        if (instance) {
            Object().Destroy();
            return;
        }
        instance = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance.Get() == static_cast<T*>(this)) instance = nullptr;
    }
    // False for a duplicate that is waiting for its destruction.
    bool IsRegisteredInstance() const { return instance.Get() == static_cast<const T*>(this); }

private:
    // A Ref, so a destroyed manager never reads as registered.
    static inline platform::Ref<T> instance;
};
