/*
 * Clips the picture's square against the horizon, walking its edges in order and keeping what
 * climbs.
 */
#include "desktop/sky_outline.h"

#include <cstddef>

namespace velorin {

std::vector<PicturePoint> skyOutline(float rightY, float upY, float aheadY) {
    constexpr std::array<PicturePoint, 4> kPicture{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    const auto climb = [&](const PicturePoint& p) { return aheadY + p[0] * rightY + p[1] * upY; };
    // The picture's square cut by the horizon line, one edge at a time.
    std::vector<PicturePoint> outline;
    for (std::size_t i = 0; i < kPicture.size(); ++i) {
        const PicturePoint& a = kPicture[i];
        const PicturePoint& b = kPicture[(i + 1) % kPicture.size()];
        const float ca = climb(a), cb = climb(b);
        if (ca >= 0) outline.push_back(a);
        if ((ca >= 0) != (cb >= 0)) {
            // The climb changes evenly along an edge, so from -1 to 1 it crosses zero at t = -1 /
            // -2 = 0.5. Differing signs keep the divisor from being zero.
            const float t = ca / (ca - cb);
            outline.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
        }
    }
    return outline;
}

}  // namespace velorin
