/*
 * Checks LanePath on a small block whose distances can be worked out by hand, once closed into a
 * loop and once left open. Both paths share the same points, so they differ by the closing 10 m
 * piece. The loop wraps distances that run past either end, while the open path holds them at its
 * ends.
 */
#include "platform/traffic/lane_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace velorin {
namespace {

// A 10 m × 20 m rectangle: 60 m round.
const std::vector<Vec3> kBlock = {{0, 0, 0}, {0, 0, 20}, {10, 0, 20}, {10, 0, 0}};

void expectNear(Vec3 got, Vec3 wanted, const char* what) {
    EXPECT_NEAR(got.x, wanted.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, wanted.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, wanted.z, 1e-4f) << what;
}

TEST(LanePath, MeasuresAlongItsPiecesAndWrapsRoundALoop) {
    const LanePath loop(kBlock, true);
    const LanePath open(kBlock, false);
    EXPECT_FLOAT_EQ(loop.length(), 60);
    EXPECT_FLOAT_EQ(open.length(), 50);
    const struct {
        float along;
        Vec3 onLoop;
        Vec3 onOpen;
    } cases[] = {
        {0, {0, 0, 0}, {0, 0, 0}},       {25, {5, 0, 20}, {5, 0, 20}},
        {55, {5, 0, 0}, {10, 0, 0}},     {65, {0, 0, 5}, {10, 0, 0}},
        {-5, {5, 0, 0}, {0, 0, 0}},      {60, {0, 0, 0}, {10, 0, 0}},
    };
    // At 55 the loop is 5 m into its closing piece; 65 and -5 wrap to 5 and 55.
    for (const auto& c : cases) {
        expectNear(loop.pointAt(c.along), c.onLoop, "loop");
        expectNear(open.pointAt(c.along), c.onOpen, "open");
    }
    expectNear(loop.directionAt(25), {1, 0, 0}, "along the top");
    expectNear(loop.directionAt(59), {-1, 0, 0}, "back to the start");
}

TEST(LanePath, FindsTheNearestPointAndHowFarAheadOthersAre) {
    const LanePath loop(kBlock, true);
    EXPECT_FLOAT_EQ(loop.project({-3, 5, 7}), 7);
    EXPECT_FLOAT_EQ(loop.project({12, 0, 10}), 40);
    // Searching only near the start, the far side is never taken.
    EXPECT_FLOAT_EQ(loop.project({6, 0, 10}, 5, 8), 10);
    // The side at x = 10 is 4 m away and the one at x = 0 is 6 m, so the unlimited search takes
    // the former, 30 + 10 along.
    EXPECT_FLOAT_EQ(loop.project({6, 0, 10}), 40);
    EXPECT_FLOAT_EQ(loop.ahead(55, 5), 10);
    // On a loop the way is measured forwards, 50 and not -10; the open path below gives a signed
    // distance.
    EXPECT_FLOAT_EQ(loop.ahead(5, 55), 50);
    const LanePath open(kBlock, false);
    EXPECT_FLOAT_EQ(open.ahead(30, 10), -20);
}

TEST(LanePath, TooFewPointsMakeAnEmptyPath) {
    // Two equal points leave no length, so the path is no loop even when one is asked for.
    const std::vector<Vec3> one = {{1, 0, 1}, {1, 0, 1}};
    const LanePath path(one, true);
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(path.loop());
    EXPECT_FLOAT_EQ(path.length(), 0);
    expectNear(path.pointAt(3), {1, 0, 1}, "the lone point");
    EXPECT_FLOAT_EQ(path.project({5, 0, 5}), 0);
}

}  // namespace
}  // namespace velorin
