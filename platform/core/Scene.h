#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Engine;
class EngineCore;

// A loaded scene: a forest of root objects, loaded additively next to others.
class Scene : public Trackable {
public:
    Scene(std::string sceneName, EngineCore& owner) : name(std::move(sceneName)), core(&owner) {}
    ~Scene() override;

    const std::string& Name() const { return name; }
    Engine& GetEngine() const;
    EngineCore& Core() const { return *core; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    // A root object or a descendant by path from the roots ("Talk/Holder").
    SceneObject* Find(std::string_view path) const;
    // Adds an empty root object (active). For code-built scenes and tests.
    SceneObject& AddRoot(std::string objectName);
    // True once the scene's objects have run their creation step.
    bool IsLive() const { return live; }

private:
    friend class EngineCore;
    friend class SceneObject;
    friend class SceneLoader;
    std::string name;
    EngineCore* core;  // owns this scene
    std::vector<std::unique_ptr<SceneObject>> roots;
    bool live = false;
    bool unloading = false;
};

}  // namespace platform
