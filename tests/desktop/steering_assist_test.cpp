/*
 * Checks the steering limit as a table of steer, speed and expected result.
 */
#include "desktop/steering_assist.h"

#include <gtest/gtest.h>

#include <limits>

namespace velorin {
namespace {

TEST(SteeringAssist, TheLockNarrowsWithSpeedAndSmallCorrectionsPassUntouched) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        // The cap falls from 1 at 20 km/h to 0.35 at 100, so 60 gives 1 - 0.65 / 2 = 0.675.
        // Reversing counts by magnitude; a NaN steer gives 0.
        float steer, kmh, expected;
    } cases[] = {
        {1, 0, 1},          {-1, 20, -1},       {1, 60, 0.675f},   {-1, -60, -0.675f},
        {1, 100, 0.35f},    {1, 180, 0.35f},    {0.2f, 120, 0.2f}, {-0.3f, 90, -0.3f},
        {1, kNaN, 1},       {kNaN, 50, 0},      {0.5f, std::numeric_limits<float>::infinity(), 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SteeringAssist::limit(c.steer, c.kmh), c.expected, 1e-5f) << c.steer << " at " << c.kmh;
}

}  // namespace
}  // namespace velorin
