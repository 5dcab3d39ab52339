/*
 * Checks the sky's outline in picture coordinates, where both axes run from -1 to 1, against the
 * rays themselves. Each view gives the outline's expected corner count, then a 21 by 21 grid of
 * points compares `inside` with the sign of the ray's climb, so shape and position are both held.
 */
#include "desktop/sky_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace velorin {
namespace {

// Whether `p` lies inside the convex outline (counter-clockwise), edges included.
bool inside(const std::vector<PicturePoint>& outline, PicturePoint p) {
    // The empty outline of the steep downward view lands here, so no point counts as sky.
    if (outline.size() < 3) return false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PicturePoint& a = outline[i];
        const PicturePoint& b = outline[(i + 1) % outline.size()];
        const float side = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
        // A negative cross product puts `p` right of the edge, which is outside; the small margin
        // keeps points on an edge inside despite rounding.
        if (side < -1e-4f) return false;
    }
    return true;
}

struct View {
    const char* what;
    float rightY, upY, aheadY;
    std::size_t corners;
};

TEST(SkyOutline, CoversThePictureExactlyWhereRaysClimb) {
    const View views[] = {
        {"level eye: the top half", 0, 0.58f, 0, 4},
        {"looking down onto the car: a band at the top", 0, 0.5f, -0.4f, 4},
        {"looking down steeply: no sky at all", 0, 0.3f, -0.9f, 0},
        {"looking up: the whole picture", 0, 0.5f, 0.6f, 4},
        {"rolled: the horizon cuts one corner off", 0.6f, 0.5f, -0.8f, 3},
        {"rolled the other way: one corner below", 0.3f, 0.4f, 0.45f, 5},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.what);
        const std::vector<PicturePoint> outline = skyOutline(view.rightY, view.upY, view.aheadY);
        EXPECT_EQ(outline.size(), view.corners);
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                const PicturePoint p{-1 + 0.1f * static_cast<float>(i), -1 + 0.1f * static_cast<float>(j)};
                // In the fifth view the corner 1, 1 climbs by -0.8 + 0.6 + 0.5 = 0.3 and the other
                // three fall, hence a triangle.
                const float climb = view.aheadY + p[0] * view.rightY + p[1] * view.upY;
                // On the horizon itself rounding would decide the side.
                if (std::abs(climb) < 1e-3f) continue;
                EXPECT_EQ(inside(outline, p), climb > 0) << p[0] << ", " << p[1];
            }
    }
}

}  // namespace
}  // namespace velorin
