#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/world/BoxCollider2D.h"

// What a tap can reach in the room on screen: enabled colliders on active
// objects of the active scene that are exits, items, interactive objects, or
// puzzle pieces that take the pointer themselves.
namespace tappables {

bool IsTappable(const platform::BoxCollider2D& collider);
// In the active scene, in tree order.
std::vector<platform::BoxCollider2D*> InActiveScene(platform::Engine& engine);

}  // namespace tappables
