#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

// An ordered list of parameterless callbacks wired in scene data (each names
// an object, a component type and a method, with an optional constant
// argument); code may append more. Raising an empty list does nothing.
//
// The pseudo component "SceneObject" offers SetActive(bool) and Destroy on the object.
class CallbackList {
public:
    struct Entry {
        std::string objectPath;
        Ref<SceneObject> object;
        std::string component;
        std::string method;
        ArgValue arg;
    };

    void Invoke() const;
    void Add(std::function<void()> callback) { added.push_back(std::move(callback)); }
    bool Empty() const { return entries.empty() && added.empty(); }
    std::size_t Size() const { return entries.size() + added.size(); }

    std::vector<Entry> entries;

private:
    std::vector<std::function<void()>> added;
};

}  // namespace platform
