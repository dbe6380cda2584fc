#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace platform {
namespace {

// A rectangle seen with the direction as "along" and the other axis as "across".
struct Span {
    float nearEdge, farEdge;       // along: where it starts and ends, in the direction
    float acrossStart, acrossEnd;  // across
    float centreAlong, centreAcross;
};

Span Turned(const Rect& r, FocusDirection direction) {
    const float left = r.x, right = r.x + r.width, top = r.y, bottom = r.y + r.height;
    switch (direction) {
        case FocusDirection::Right:
            return {left, right, top, bottom, (left + right) / 2, (top + bottom) / 2};
        case FocusDirection::Left:
            return {-right, -left, top, bottom, -(left + right) / 2, (top + bottom) / 2};
        case FocusDirection::Down:
            return {top, bottom, left, right, (top + bottom) / 2, (left + right) / 2};
        case FocusDirection::Up:
            break;
    }
    return {-bottom, -top, left, right, -(top + bottom) / 2, (left + right) / 2};
}

}  // namespace

int NearestInDirection(const std::vector<Rect>& targets, std::size_t from,
                       FocusDirection direction) {
    if (from >= targets.size()) return -1;
    const Span current = Turned(targets[from], direction);
    // Lower is better: outside the cone, distance, distance of the centres,
    // higher, further left, earlier.
    using Score = std::tuple<bool, float, float, float, float, std::size_t>;
    int best = -1;
    Score bestScore{};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (i == from) continue;
        const Span t = Turned(targets[i], direction);
        const float ahead = t.centreAlong - current.centreAlong;
        if (ahead <= 0.5f) continue;  // not beyond the current one's centre
        const float side = std::abs(t.centreAcross - current.centreAcross);
        const float gapAlong = std::max(0.0f, t.nearEdge - current.farEdge);
        const float gapAcross =
            std::max({0.0f, t.acrossStart - current.acrossEnd, current.acrossStart - t.acrossEnd});
        // Distances within half a pixel count as equal, so a tie is a tie.
        auto halfPixels = [](float d) { return std::round(d * 2) / 2; };
        const float distance = halfPixels(gapAlong + 2 * gapAcross);
        const float centres = halfPixels(std::hypot(ahead, side));
        const Rect& r = targets[i];
        const Score score{side > ahead,       distance,          centres,
                          r.y + r.height / 2, r.x + r.width / 2, i};
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

}  // namespace platform
