/*
 * Implements the object tree: effective activity, world position and paths are worked out on
 * demand by walking the parent links, while lookups go down through the children. State changes
 * that concern components are passed to the EngineCore reached through the owning scene. SetActive
 * and Attach do so only once the scene is live, so before that they just record state.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/EngineCore.h"
#include "platform/core/Scene.h"

namespace platform {

SceneObject::SceneObject(std::string objectName, Scene& owner, SceneObject* parentObject)
    : name(std::move(objectName)), scene(&owner), parent(parentObject) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Read before the flag changes, so that the engine is told only when the effective state
    // flips. Under an inactive parent it is false before and after, and neither call is made.
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    if (!scene->IsLive()) return;
    EngineCore& engine = scene->Core();
    if (wasActive && !value)
        engine.Deactivate(*this);
    else if (!wasActive && ActiveInHierarchy())
        engine.Activate(*this);
}

Vector3 SceneObject::Position() const {
    Vector3 p = localPosition;
    for (const SceneObject* o = parent; o; o = o->parent) p = p + o->localPosition;
    return p;
}

void SceneObject::SetPosition(Vector3 world) {
    // Only offsets are involved: with the parent at x 10, a world x of 25 is stored as a local x
    // of 15.
    Vector3 parentWorld = parent ? parent->Position() : Vector3{};
    localPosition = world - parentWorld;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : scene->roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : scene->roots;
    int from = SiblingIndex();
    if (from < 0) return;
    int last = static_cast<int>(siblings.size()) - 1;
    // The index is the final place, counted after removal: moving A to 2 in A B C D gives B C A D.
    // Values past either end are clamped to it.
    int to = std::clamp(index, 0, last);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    // An empty path yields this object. Each level follows the first child of that name and does
    // not go back to try a later namesake.
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children)
            if (child->name == head) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const SceneObject* o = parent; o; o = o->parent) path = o->name + "/" + path;
    return path;
}

SceneObject& SceneObject::AddChild(std::string childName) {
    children.push_back(std::make_unique<SceneObject>(std::move(childName), *scene, this));
    return *children.back();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner = this;
    // Applied to a reference, typeid gives the component's most derived class, which is the one to
    // look up.
    if (!ref.type) ref.type = scene->Core().TypeOf(std::type_index(typeid(ref)));
    components.push_back(std::move(component));
    if (scene->IsLive()) scene->Core().ComponentAttached(ref);
}

void SceneObject::Destroy() {
    if (destroyRequested) return;
    destroyRequested = true;
    scene->Core().RequestDestroy(*this);
}

}  // namespace platform
