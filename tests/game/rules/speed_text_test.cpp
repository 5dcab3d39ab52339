/*
 * Pins the text wholeNumberText gives for a float speed, both for ordinary values and for NaN and
 * infinity.
 */
#include "game/rules/speed_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(WholeNumberTextTest, RoundsToTheNearestWholeNumberWithHalvesAwayFromZero) {
    // The halves rule out rounding to even: 2.5 gives 3, not 2. A speed of -0.4 must read "0",
    // with no minus sign left over.
    const struct {
        float kmh;
        const char* shown;
    } cases[] = {{0, "0"},       {0.4f, "0"},      {0.5f, "1"},   {1.5f, "2"},
                 {2.5f, "3"},    {36.6f, "37"},    {59.5f, "60"}, {59.6f, "60"},
                 {59.49f, "59"}, {120.5f, "121"},  {-0.4f, "0"},  {-0.5f, "-1"},
                 {1e9f, "1000000000"}};
    for (const auto& c : cases) EXPECT_EQ(wholeNumberText(c.kmh), c.shown) << c.kmh;
}

TEST(WholeNumberTextTest, ValuesWithoutANumberStillGiveText) {
    EXPECT_EQ(wholeNumberText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(wholeNumberText(std::numeric_limits<float>::infinity()), "inf");
}

}  // namespace
