#pragma once

#include "platform/core/SceneObject.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"

// The pieces of the look that the opening objects and Changepic share: their
// own renderer and collider, and the first child (the thing revealed when done).
namespace openedlook {

inline void ShowSprite(platform::SpriteRenderer* renderer, const platform::SpriteRef& sprite) {
    if (renderer) renderer->sprite = sprite;
}

inline void DisableCollider(platform::BoxCollider2D* collider) {
    if (collider) collider->enabled = false;
}

inline void SetFirstChildActive(platform::SceneObject& object, bool active) {
    if (platform::SceneObject* child = object.Child(0)) child->SetActive(active);
}

}  // namespace openedlook
