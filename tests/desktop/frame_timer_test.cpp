#include "desktop/frame_timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace velorin {
namespace {

TEST(FrameTimer, AFrameIsTheMeasuredTimeInTicks) {
    const std::uint64_t nanoseconds = 1'000'000'000;
    EXPECT_EQ(FrameTimer::toFrameTicks(nanoseconds / 60, nanoseconds),
              secondsToTicks(1.0 / 60));
    EXPECT_EQ(FrameTimer::toFrameTicks(50, 1000), kTicksPerSecond / 20);
}

TEST(FrameTimer, LongAndEmptyFramesAreKeptWithinOneTickAndATenthOfASecond) {
    const std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const struct {
        std::uint64_t counts, frequency;
        Ticks expected;
    } cases[] = {
        {0, 1000, 1},                                    // two frames in one counter step
        {101, 1000, FrameTimer::kLongestFrame},          // just over the limit
        {5000, 1000, FrameTimer::kLongestFrame},         // the machine slept
        {kMax, 1000, FrameTimer::kLongestFrame},         // a counter that jumped
        {kMax - 1, kMax, FrameTimer::kLongestFrame},     // no overflow on huge frequencies
        {10, 0, FrameTimer::kLongestFrame},              // a broken counter
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameTimer::toFrameTicks(c.counts, c.frequency), c.expected)
            << c.counts << " at " << c.frequency;
}

}  // namespace
}  // namespace velorin
