#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace platform {

class Component;
class Scene;

// A node of a loaded scene. Owns its children and components. Showing or hiding
// a thing means SetActive on its object.
class SceneObject : public Trackable {
public:
    SceneObject(std::string name, Scene& scene, SceneObject* parent);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // Deactivation runs OnDisable at once for every active component below;
    // activation creates and enables them (see Component hooks).
    void SetActive(bool value);

    // World position: the sum of the local positions up to the root.
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value) { localPosition = value; }

    SceneObject* Parent() const { return parent; }
    Scene& OwnerScene() const { return *scene; }
    std::size_t ChildCount() const { return children.size(); }
    SceneObject* Child(std::size_t index) const;
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by a path of names such as "Holder/Text".
    SceneObject* Find(std::string_view path) const;
    // The path from the scene root, such as "Talk/Holder".
    std::string Path() const;

    // Adds an empty child object (active). For code-built scenes and tests.
    SceneObject& AddChild(std::string childName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Attaches a component built by code. On a live active object it is created
    // and enabled at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    void Attach(std::unique_ptr<Component> component);

    // Destroys the object and everything below it at the end of the frame.
    void Destroy();
    bool DestroyRequested() const { return destroyRequested; }

private:
    friend class EngineCore;
    friend class Scene;
    friend class SceneLoader;
    std::string name;
    std::string tag = "Untagged";
    bool activeSelf = true;
    bool destroyRequested = false;
    Vector3 localPosition;
    Scene* scene;         // the scene that owns this object (outlives it)
    SceneObject* parent;  // the object that owns this one, or none for a root
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace platform
