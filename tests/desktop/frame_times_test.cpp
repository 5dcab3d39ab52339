/*
 * Checks that FrameTimes answers a percentile with a recorded frame time, by nearest rank and
 * whatever the order of recording, and with zero when it has no frames.
 */
#include "desktop/frame_times.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(FrameTimes, PercentilesAreNearestRankOfTheFramesInAnyOrder) {
    FrameTimes times;
    // 1..100 ms, shuffled by a stride coprime with 100.
    for (int i = 0; i < 100; ++i) times.add((i * 37) % 100 + 1);
    EXPECT_EQ(times.count(), 100u);
    EXPECT_EQ(times.percentile(50), 50);
    EXPECT_EQ(times.percentile(90), 90);
    EXPECT_EQ(times.percentile(99), 99);
    EXPECT_EQ(times.percentile(100), 100);
}

TEST(FrameTimes, OneSlowFrameShowsOnlyInTheHighPercentiles) {
    FrameTimes times;
    // With 200 frames the 99th percentile is rank 198, still one of the 199 frames of 16; rank 200
    // alone reaches the 250.
    for (int i = 0; i < 199; ++i) times.add(16);
    times.add(250);
    EXPECT_EQ(times.percentile(50), 16);
    EXPECT_EQ(times.percentile(99), 16);
    EXPECT_EQ(times.percentile(100), 250);
}

TEST(FrameTimes, NoFramesReadZero) { EXPECT_EQ(FrameTimes().percentile(50), 0); }

}  // namespace
}  // namespace velorin
