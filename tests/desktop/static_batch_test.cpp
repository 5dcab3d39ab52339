/*
 * Checks the two tests that decide whether a box of the world matters: `boxInView` against a whole
 * view, and `boxReaches` against a single plane. Boxes are given by their low and high corners, in
 * metres.
 */
#include "desktop/static_batch.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

// An eye 2 m up at the origin looking along +z, seeing up to 600 m.
Mat4 view() {
    return perspective(60, 16.0f / 9, 0.1f, 600) * viewFrom({0, 2, 0}, {});
}

TEST(StaticBatch, OnlyTilesThatCanBeSeenAreDrawn) {
    struct Case {
        const char* what;
        Vec3 low, high;
        bool seen;
    };
    // Looking along +z puts the right at negative x. The box at the edge counts because its corner
    // 60 m across and 130 m ahead is in view; the one far to the right is at least 300 m across
    // within 60 m ahead.
    const Case cases[] = {
        {"ahead", {-40, 0, 40}, {40, 1, 120}, true},
        {"behind", {-40, 0, -120}, {40, 1, -40}, false},
        {"far to the right, beyond the edge of the view", {-400, 0, 10}, {-300, 1, 60}, false},
        {"beyond the far plane", {-40, 0, 700}, {40, 1, 780}, false},
        {"round the eye", {-40, 0, -40}, {40, 1, 40}, true},
        {"partly in view at the edge", {-120, 0, 50}, {-60, 1, 130}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(boxInView(view(), c.low, c.high), c.seen) << c.what;
}

TEST(StaticBatch, ATileReachesAPlaneWhenAnyCornerLiesOnItsKeptSide) {
    // The side nearer than 100 m ahead (+z) of an eye at z = 20.
    const KeptSide nearer{0, 0, -1, 120};
    struct Case {
        const char* what;
        Vec3 low, high;
        bool reaches;
    };
    const Case cases[] = {
        {"wholly nearer", {-40, 0, 0}, {40, 1, 80}, true},
        {"across the plane", {-40, 0, 80}, {40, 1, 160}, true},
        {"wholly beyond", {-40, 0, 130}, {40, 1, 210}, false},
        {"touching it from beyond", {-40, 0, 120}, {40, 1, 200}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boxReaches(nearer, c.low, c.high), c.reaches) << c.what;
        EXPECT_TRUE(boxReaches(kKeepAll, c.low, c.high)) << c.what;
    }
}

}  // namespace
}  // namespace velorin
