#pragma once

#include <vector>

#include "platform/core/Vector.h"

namespace platform {

enum class FocusDirection { Up, Down, Left, Right };

// The target a press moves the focus to from targets[from]: among the targets
// whose centre lies beyond the current one's in that direction, the nearest by
// the gap between the rectangles along the direction plus twice the gap across
// it; those inside the 90-degree cone around the direction come before the rest,
// so a press never ends on nothing while anything lies that way. Equal
// distances go to the nearer centre, then to the one higher on the screen, then further left, then
// the earlier in the list. -1 when nothing lies that way.
int NearestInDirection(const std::vector<Rect>& targets, std::size_t from,
                       FocusDirection direction);

}  // namespace platform
