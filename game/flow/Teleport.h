#pragma once

#include <string>

#include "platform/core/Component.h"

// A scene exit: tapping it (through the pointer dispatch) moves the player
// from `sceneFrom` to `sceneToGO`.
class Teleport : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Teleport>& t);

    void TeleportToScene();

    std::string sceneFrom;
    std::string sceneToGO;
};
