#pragma once

#include "platform/core/Component.h"

namespace platform {

// Alpha for a UI subtree (multiplied down the tree) and its input-catching flag:
// while blocksRaycasts is on, the group's elements take the pointer and nothing
// under them (world or UI) gets it; while off, the pointer passes through them.
class CanvasGroup : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);
    float alpha = 1;
    bool blocksRaycasts = true;
};

}  // namespace platform
