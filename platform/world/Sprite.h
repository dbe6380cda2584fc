#pragma once

#include <memory>
#include <string>

#include "platform/core/Vector.h"

namespace platform {

// A picture asset. One instance per path, so sprites compare by identity.
struct Sprite {
    std::string path;      // under assets/, e.g. "images/bedroom/door.svg"
    Vector2 nativeSize;    // in reference pixels, from the file's header
    bool missing = false;  // the file was absent or unreadable: drawn as a placeholder
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace platform
