/*
 * Checks a ground polyline on two small shapes, an L and a 10 m by 20 m block, whose lengths and
 * corners can be worked out by hand. Distances along the line tie the queries together: points,
 * directions, projections, sections and gaps are all given in them. The block is built both open
 * and as a loop, since an open line stops at its ends where a loop wraps.
 */
#include "platform/roads/polyline.h"

#include <gtest/gtest.h>

#include <vector>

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
    // Offsets are signed, positive to the right of the heading, while the distance has no sign.
    EXPECT_FLOAT_EQ(right.along, 4);
    EXPECT_FLOAT_EQ(right.offset, 2);
    EXPECT_FLOAT_EQ(right.distance, 2);
    const Polyline::Projection beyond = l.project({13, 6});
    // Past the end the nearest point is the end itself: (13, 6) lies 3 and 4 m from (10, 10),
    // hence 5.
    EXPECT_FLOAT_EQ(beyond.along, 20);
    EXPECT_FLOAT_EQ(beyond.distance, 5);
}

TEST(PolylineTest, OffsetKeepsItsWidthRoundACornerAndSectionsCutWhereAsked) {
    const Polyline l({{0, 0}, {0, 10}, {10, 10}});
    const Polyline left = l.offset(-1);
    for (const GroundPoint p : left.points()) EXPECT_NEAR(l.project(p).distance, 1, 1e-4);
    // The left sides of the two pieces, x = 1 and z = 9, cross at the corner, so it moves by 1 on
    // both axes.
    EXPECT_NEAR(left.points()[1].x, 1, 1e-5);
    EXPECT_NEAR(left.points()[1].z, 9, 1e-5);
    const Polyline part = l.section(5, 12);
    EXPECT_FLOAT_EQ(part.length(), 7);
    EXPECT_EQ(part.points().front(), (GroundPoint{0, 5}));
    EXPECT_EQ(part.points().back(), (GroundPoint{2, 10}));
    // A section whose end comes before its start is empty, not reversed.
    EXPECT_TRUE(l.section(12, 5).empty());
}

// A 10 m × 20 m rectangle: 60 m round.
const std::vector<GroundPoint> kBlock = {{0, 0}, {0, 20}, {10, 20}, {10, 0}};

void expectNear(GroundPoint got, GroundPoint wanted, const char* what) {
    EXPECT_NEAR(got.x, wanted.x, 1e-4f) << what;
    EXPECT_NEAR(got.z, wanted.z, 1e-4f) << what;
}

TEST(PolylineTest, MeasuresAlongItsPiecesAndWrapsRoundALoop) {
    const Polyline loop(kBlock, true);
    const Polyline open(kBlock);
    EXPECT_FLOAT_EQ(loop.length(), 60);
    EXPECT_FLOAT_EQ(open.length(), 50);
    const struct {
        float along;
        GroundPoint onLoop;
        GroundPoint onOpen;
    } cases[] = {
        {0, {0, 0}, {0, 0}},   {25, {5, 20}, {5, 20}}, {55, {5, 0}, {10, 0}},
        {65, {0, 5}, {10, 0}}, {-5, {5, 0}, {0, 0}},   {60, {0, 0}, {10, 0}},
    };
    for (const auto& c : cases) {
        expectNear(loop.pointAt(c.along), c.onLoop, "loop");
        expectNear(open.pointAt(c.along), c.onOpen, "open");
    }
    // 25 is 5 m past the 20 m left side, on the top heading +x; 59 is on the closing piece.
    expectNear(loop.directionAt(25), {1, 0}, "along the top");
    expectNear(loop.directionAt(59), {-1, 0}, "back to the start");
    // One distance for each point: the closing piece adds to the length but gets no entry.
    EXPECT_EQ(loop.distances().size(), kBlock.size());
}

TEST(PolylineTest, FindsTheNearestPointAndHowFarAheadOthersAre) {
    const Polyline loop(kBlock, true);
    EXPECT_FLOAT_EQ(loop.project({-3, 7}).along, 7);
    EXPECT_FLOAT_EQ(loop.project({12, 10}).along, 40);
    // The closing piece, from the last point back to the first, is searched too.
    const Polyline::Projection closing = loop.project({5, -2});
    EXPECT_FLOAT_EQ(closing.along, 55);
    EXPECT_FLOAT_EQ(closing.distance, 2);
    // Searching only near the start, the far side is never taken.
    EXPECT_FLOAT_EQ(loop.project({6, 10}, 5, 8).along, 10);
    // Unrestricted, the right side wins, 4 m away against 6 m.
    EXPECT_FLOAT_EQ(loop.project({6, 10}).along, 40);
    EXPECT_FLOAT_EQ(loop.ahead(55, 5), 10);
    // Round a loop the gap is measured forwards, so 5 to 55 is 50 and not -10; an open line gives
    // a signed difference.
    EXPECT_FLOAT_EQ(loop.ahead(5, 55), 50);
    const Polyline open(kBlock);
    EXPECT_FLOAT_EQ(open.ahead(30, 10), -20);
    EXPECT_FLOAT_EQ(open.project({8, -2}).along, 50);
}

// The repeated point counts once, which leaves no piece to follow, so the loop flag is dropped
// too. Queries must still answer without a piece.
TEST(PolylineTest, TooFewPointsMakeAnEmptyLine) {
    const Polyline line({{1, 1}, {1, 1}}, true);
    EXPECT_TRUE(line.empty());
    EXPECT_FALSE(line.loop());
    EXPECT_FLOAT_EQ(line.length(), 0);
    expectNear(line.pointAt(3), {1, 1}, "the lone point");
    EXPECT_FLOAT_EQ(line.project({4, 5}).along, 0);
    EXPECT_FLOAT_EQ(line.project({4, 5}).distance, 5);
    EXPECT_TRUE(Polyline().empty());
    expectNear(Polyline().directionAt(1), {0, 1}, "an empty line's direction");
}

TEST(PolylineTest, ALoopDropsALastPointThatRepeatsItsFirst) {
    std::vector<GroundPoint> closed = kBlock;
    closed.push_back(kBlock.front());
    const Polyline loop(closed, true);
    EXPECT_EQ(loop.points().size(), kBlock.size());
    EXPECT_FLOAT_EQ(loop.length(), 60);
    EXPECT_EQ(Polyline(closed).points().size(), closed.size()) << "an open line keeps it";
}

}  // namespace
}  // namespace velorin
