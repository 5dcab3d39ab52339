/*
 * Builds curves from flat lists of time and value pairs, then samples them or reads the error. A
 * list that cannot form a curve gives a failed result with a message, while an empty list is
 * valid.
 */
#include "game/scenery/animation_curve.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using ::testing::HasSubstr;

TEST(AnimationCurve, RunsStraightBetweenKeysAndHoldsBeyondTheEnds) {
    // The keys are 0 to 1, 2 to 5 and 3 to -1. At 2.25, a quarter of the way along the last
    // stretch, the value is 5 - 6 * 0.25 = 3.5.
    const std::vector<float> pairs = {0, 1, 2, 5, 3, -1};
    const AnimationCurve curve = AnimationCurve::fromPairs(pairs).value();
    const struct {
        float time;
        float value;
    } samples[] = {{-10, 1}, {0, 1}, {0.5f, 2}, {1, 3}, {2, 5}, {2.25f, 3.5f}, {3, -1}, {99, -1}};
    for (const auto& s : samples) EXPECT_FLOAT_EQ(curve.at(s.time), s.value) << "at " << s.time;
}

TEST(AnimationCurve, OneKeyIsAConstantAndNoKeysAreZero) {
    const std::vector<float> one = {4, 7};
    EXPECT_FLOAT_EQ(AnimationCurve::fromPairs(one).value().at(-1), 7);
    EXPECT_FLOAT_EQ(AnimationCurve::fromPairs(one).value().at(100), 7);
    EXPECT_FLOAT_EQ(AnimationCurve::fromPairs({}).value().at(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve().at(3), 0);
}

TEST(AnimationCurve, ListsThatDrawNoCurveSayWhy) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        std::vector<float> pairs;
        const char* says;
    } cases[] = {
        {{0, 1, 2}, "has 3 numbers"},
        {{0, 1, 0, 2}, "key 1 does not come after"},
        {{1, 1, 0, 2}, "key 1 does not come after"},
        {{0, nan}, "key 0 is not a finite number"},
        {{0, 1, inf, 2}, "key 1 is not a finite number"},
    };
    // Equal times are refused as well as falling ones, and key numbers count pairs from 0.
    for (const auto& c : cases) {
        const auto curve = AnimationCurve::fromPairs(c.pairs);
        ASSERT_FALSE(curve.ok()) << c.says;
        EXPECT_THAT(curve.error().message, HasSubstr(c.says));
    }
}

}  // namespace
