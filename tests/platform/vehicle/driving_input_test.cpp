/*
 * Checks that the driving input holds throttle and brake within 0 to 1 and steering within -1 to
 * 1, and that release() resets them and the hand brake.
 */
#include "platform/vehicle/driving_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velorin {
namespace {

TEST(DrivingInput, EveryControlIsKeptInItsRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::nanf("");
    const struct {
        float given, throttle, brake, steer;
    } cases[] = {{0, 0, 0, 0},          {0.5f, 0.5f, 0.5f, 0.5f}, {1, 1, 1, 1},
                 {-0.5f, 0, 0, -0.5f},  {-3, 0, 0, -1},           {3, 1, 1, 1},
                 {kInf, 1, 1, 1},       {-kInf, 0, 0, -1},        {kNaN, 0, 0, 0}};
    DrivingInput input;
    // One input serves all the rows, so order matters: -infinity leaves steer at -1, and the NaN
    // row after it must bring steer back to 0 rather than keep the old value.
    for (const auto& c : cases) {
        input.setThrottle(c.given);
        input.setBrake(c.given);
        input.setSteer(c.given);
        EXPECT_EQ(input.throttle(), c.throttle) << c.given;
        EXPECT_EQ(input.brake(), c.brake) << c.given;
        EXPECT_EQ(input.steer(), c.steer) << c.given;
    }
}

TEST(DrivingInput, ReleaseLetsEverythingGo) {
    DrivingInput input;
    input.setThrottle(1);
    input.setBrake(1);
    input.setSteer(-1);
    input.setHandBrake(true);
    input.release();
    EXPECT_EQ(input.throttle(), 0.0f);
    EXPECT_EQ(input.brake(), 0.0f);
    EXPECT_EQ(input.steer(), 0.0f);
    EXPECT_FALSE(input.handBrake());
}

}  // namespace
}  // namespace velorin
