#pragma once

#include "platform/core/Component.h"

namespace platform {

// Root of a screen-space UI tree, drawn over the world. Canvases draw in
// sortOrder, then load order; their elements in tree order.
class Canvas : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& t);
    int sortOrder = 0;
};

}  // namespace platform
