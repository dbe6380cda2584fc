#pragma once

#include <memory>

namespace platform {

// Base of everything a Ref may point at. The token dies with the object, so
// every Ref to it reads as empty from then on.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<const Trackable> Token() const { return token; }

private:
    std::shared_ptr<const Trackable> token{this, [](const Trackable*) {}};
};

// A non-owning handle to a scene object or component that reads as empty once
// its target is destroyed. Never keep a raw pointer to a scene object across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            token = static_cast<const Trackable*>(target)->Token();
            pointer = target;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token.expired() ? nullptr : pointer; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Empty() const { return Get() == nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::weak_ptr<const Trackable> token;
    T* pointer = nullptr;
};

}  // namespace platform
