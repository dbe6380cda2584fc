/*
 * Keeps a scene's root objects and resolves slash-separated paths, handing everything after the
 * first name to SceneObject::Find.
 */
#include "platform/core/Scene.h"

#include "platform/core/Component.h"
#include "platform/core/EngineCore.h"

namespace platform {

Scene::~Scene() = default;

Engine& Scene::GetEngine() const {
    return core->GetEngine();
}

SceneObject* Scene::Find(std::string_view path) const {
    // "Talk" returns the root itself; "Talk/Holder" looks for "Holder" below the first root named
    // "Talk", the only one searched.
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& root : roots)
        if (root->Name() == head)
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(path.substr(slash + 1));
    return nullptr;
}

SceneObject& Scene::AddRoot(std::string objectName) {
    roots.push_back(std::make_unique<SceneObject>(std::move(objectName), *this, nullptr));
    return *roots.back();
}

}  // namespace platform
