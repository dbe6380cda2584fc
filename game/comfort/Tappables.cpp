#include "game/comfort/Tappables.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerHandlers.h"

namespace tappables {

bool IsTappable(const platform::BoxCollider2D& collider) {
    const platform::SceneObject& object = collider.Object();
    if (!collider.enabled || !object.ActiveInHierarchy()) return false;
    const std::string& tag = object.Tag();
    if (tag == "Teleport" || tag == "Item" || tag == "Interactive") return true;
    for (const auto& c : object.Components())
        if (dynamic_cast<const platform::ColliderPointerHandler*>(c.get())) return true;
    return false;
}

std::vector<platform::BoxCollider2D*> InActiveScene(platform::Engine& engine) {
    std::vector<platform::BoxCollider2D*> found;
    platform::Scene* room = engine.ActiveScene();
    if (!room) return found;
    for (platform::BoxCollider2D* collider : engine.FindAll<platform::BoxCollider2D>())
        if (&collider->Object().OwnerScene() == room && IsTappable(*collider))
            found.push_back(collider);
    return found;
}

}  // namespace tappables
