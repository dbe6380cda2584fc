#pragma once

#include <string>

#include "platform/data/TypeRegistry.h"

namespace platform {
template <class T>
class TypeBuilder;
}

// Names the game that a key-opened object (ObjectChange) passes once it is open.
class GameRealKey_SQ : public platform::DataAsset {
public:
    static void Describe(platform::TypeBuilder<GameRealKey_SQ>& t);

    std::string gameName;  // a scene name
};
