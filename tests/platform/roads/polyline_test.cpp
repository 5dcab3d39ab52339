/*
 * Measures a path of two 10 m legs, north then east, by distance along it, and checks sideways
 * offsets and cuts against hand-worked points. Distances outside the path are clamped to its ends,
 * and a positive offset lies to the right of travel.
 */
#include "platform/roads/polyline.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(PolylineTest, PointsDirectionsAndProjectionsAlongAnL) {
    const Polyline l({{0, 0}, {0, 10}, {10, 10}});
    EXPECT_FLOAT_EQ(l.length(), 20);
    EXPECT_EQ(l.pointAt(15), (GroundPoint{5, 10}));
    EXPECT_EQ(l.pointAt(-3), (GroundPoint{0, 0}));
    EXPECT_EQ(l.pointAt(99), (GroundPoint{10, 10}));
    EXPECT_EQ(l.directionAt(12), (GroundPoint{1, 0}));
    // Heading +z the right is −x.
    const Polyline::Projection right = l.project({-2, 4});
    EXPECT_FLOAT_EQ(right.along, 4);
    EXPECT_FLOAT_EQ(right.offset, 2);
    EXPECT_FLOAT_EQ(right.distance, 2);
    // The nearest point is the end (10, 10), 3 across and 4 up from here, hence 5.
    const Polyline::Projection beyond = l.project({13, 6});
    EXPECT_FLOAT_EQ(beyond.along, 20);
    EXPECT_FLOAT_EQ(beyond.distance, 5);
}

TEST(PolylineTest, OffsetKeepsItsWidthRoundACornerAndSectionsCutWhereAsked) {
    const Polyline l({{0, 0}, {0, 10}, {10, 10}});
    const Polyline left = l.offset(-1);
    for (const GroundPoint p : left.points()) EXPECT_NEAR(l.project(p).distance, 1, 1e-4);
    // Left is +x on the first leg and −z on the second, so the shifted legs meet at (1, 9).
    EXPECT_NEAR(left.points()[1].x, 1, 1e-5);
    EXPECT_NEAR(left.points()[1].z, 9, 1e-5);
    const Polyline part = l.section(5, 12);
    EXPECT_FLOAT_EQ(part.length(), 7);
    EXPECT_EQ(part.points().front(), (GroundPoint{0, 5}));
    EXPECT_EQ(part.points().back(), (GroundPoint{2, 10}));
    EXPECT_TRUE(l.section(12, 5).empty());
}

}  // namespace
}  // namespace velorin
