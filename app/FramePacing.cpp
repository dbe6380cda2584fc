/*
 * Splits a frame's real time into sleep, kept whole, and work, which is capped.
 */
#include "app/FramePacing.h"

#include <algorithm>

double FrameDelta(double elapsed, double slept) {
    slept = std::clamp(slept, 0.0, std::max(elapsed, 0.0));
    // Elapsed 5 with 4.8 slept gives 0.1 + 4.8 = 4.9.
    return std::min(elapsed - slept, LongestFrame) + slept;
}

double IdleWait(double secondsUntilWork, bool redrew) {
    // The negated test also sends NaN to 0.
    if (redrew || !(secondsUntilWork > 0)) return 0;
    return std::min(secondsUntilWork, MaxIdleWait);
}
