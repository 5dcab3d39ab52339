/*
 * Checks how combine merges held keys, a game pad and a ready-made intent into one set of driving
 * commands, each kept within its range.
 */
#include "desktop/drive_intent.h"

#include <gtest/gtest.h>

#include <limits>

namespace velorin {
namespace {

TEST(DriveIntent, KeysDriveAtFullStrength) {
    const struct {
        DriveKeys keys;
        DriveIntent expected;
    } cases[] = {
        {{}, {}},
        {{.ahead = true}, {.throttle = 1}},
        {{.back = true}, {.brake = 1}},
        {{.left = true}, {.steer = -1}},
        {{.right = true}, {.steer = 1}},
        {{.left = true, .right = true}, {}},
        {{.ahead = true, .right = true, .handBrake = true}, {.throttle = 1, .steer = 1, .handBrake = true}},
    };
    for (const auto& c : cases) EXPECT_EQ(combine(c.keys, {}, {}), c.expected);
}

// The dead zone's own edge still gives zero, a value past the stop is held at 1, and a reading
// that is not a number steers nowhere.
TEST(DriveIntent, TheStickHasADeadZoneAndReachesFullLockAtItsStop) {
    const struct {
        float stick, steer;
    } cases[] = {{0, 0}, {0.1f, 0}, {-kStickDeadZone, 0}, {1, 1}, {-1, -1}, {2, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(combine({}, {.stickX = c.stick}, {}).steer, c.steer) << c.stick;
    // Half lock lies midway between 0.15 and 1, so steering grows from zero at the dead zone's
    // edge instead of jumping there.
    EXPECT_NEAR(combine({}, {.stickX = 0.575f}, {}).steer, 0.5f, 1e-5f);
}

TEST(DriveIntent, TheStrongestPedalWinsAndSteeringAddsUpWithinFullLock) {
    // Steering adds up to -1 - 1 - 0.5 = -2.5 and is held at -1. Throttle is the larger of 0.4 and
    // 0.7, and the brake's 3 is cut to 1.
    const DriveIntent intent = combine({.left = true}, {.stickX = -1, .accelerate = 0.4f, .brake = 3},
                                       {.throttle = 0.7f, .steer = -0.5f});
    EXPECT_FLOAT_EQ(intent.throttle, 0.7f);
    EXPECT_FLOAT_EQ(intent.brake, 1);
    EXPECT_FLOAT_EQ(intent.steer, -1);
    EXPECT_TRUE(combine({}, {}, {.handBrake = true}).handBrake);
    EXPECT_FLOAT_EQ(combine({.right = true}, {}, {.steer = -0.25f}).steer, 0.75f);
}

}  // namespace
}  // namespace velorin
