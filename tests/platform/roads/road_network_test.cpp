#include "platform/roads/road_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velorin {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

NodeSpec node(std::string name, float x, float z, NodeKind kind = NodeKind::Junction,
              float radius = 6) {
    NodeSpec spec;
    spec.name = std::move(name);
    spec.position = {x, z};
    spec.kind = kind;
    spec.radius = radius;
    return spec;
}

SegmentSpec segment(std::string name, int from, int to, int lanes = 1) {
    SegmentSpec spec;
    spec.name = std::move(name);
    spec.from = from;
    spec.to = to;
    spec.lanes = lanes;
    spec.laneWidth = 3;
    return spec;
}

SegmentSpec arc(std::string name, int from, int to, float bend) {
    SegmentSpec spec = segment(std::move(name), from, to);
    spec.curve = Curve::Arc;
    spec.bend = bend;
    return spec;
}

// How much longer a route's path is than its lanes and junction paths laid end to end: a gap
// between two of them shows as a jump across it.
float gapsIn(const RoadNetwork& network, const Route& route) {
    float pieces = 0;
    for (std::size_t i = 0; i < route.steps.size(); ++i) {
        const LaneId lane{route.steps[i].segment, route.steps[i].forward, 0};
        pieces += network.laneCentre(lane).length();
        if (i + 1 == route.steps.size()) break;
        const LaneId next{route.steps[i + 1].segment, route.steps[i + 1].forward, 0};
        pieces += network.connector(route.nodes[i + 1], lane, next).length();
    }
    return network.routeLine(route).length() - pieces;
}

// A straight road north into a quarter arc turning left (heading +z, the left is +x) to head
// east: the arc is tangent to the straight, so the lanes run on without a cut at the join.
RoadLayout straightIntoArc() {
    RoadLayout layout;
    layout.nodes = {node("a", 0, 0), node("b", 0, 100), node("c", 40, 140)};
    layout.segments = {segment("straight", 0, 1), arc("arc", 1, 2, 90)};
    return layout;
}

TEST(RoadNetworkTest, ArcsHaveTheirLengthAndLanesRunOnAcrossATangentJoin) {
    const RoadNetwork network(straightIntoArc());
    EXPECT_NEAR(network.curve(1).length(), 40 * kPi / 2, 0.05);
    EXPECT_FLOAT_EQ(network.clearance(1), 0);
    for (const bool forward : {true, false}) {
        const Polyline first = network.laneCentre({0, forward, 0});
        const Polyline second = network.laneCentre({1, forward, 0});
        const GroundPoint joinA = forward ? first.points().back() : second.points().back();
        const GroundPoint joinB = forward ? second.points().front() : first.points().front();
        EXPECT_LT(distance(joinA, joinB), 0.01) << "forward " << forward;
    }
    // The northbound lane keeps to the right (−x) of the centre line, 1.5 m out.
    const Polyline north = network.laneCentre({0, true, 0});
    EXPECT_NEAR(north.pointAt(50).x, -1.5, 1e-4);
    // On the left-hand arc, the right lane runs outside the bend, on a radius 1.5 m longer.
    EXPECT_NEAR(network.laneCentre({1, true, 0}).length(), 41.5f * kPi / 2, 0.1);
}

// A four-way junction at the origin, arms 60 m long, one of them a two-lane road.
RoadLayout crossroads() {
    RoadLayout layout;
    layout.nodes = {node("x", 0, 0), node("n", 0, 60), node("e", 60, 0), node("s", 0, -60),
                    node("w", -60, 0)};
    layout.nodes[0].signals = true;
    layout.segments = {segment("north", 0, 1, 2), segment("east", 0, 2), segment("south", 3, 0),
                       segment("west", 4, 0)};
    return layout;
}

TEST(RoadNetworkTest, AJunctionCutsEveryApproachBackByItsWidestRoadAndCornerRadius) {
    const RoadNetwork network(crossroads());
    EXPECT_FLOAT_EQ(network.clearance(0), 6 + 6);
    ASSERT_EQ(network.arms(0).size(), 4u);
    for (const int arm : network.arms(0)) {
        const auto [start, end] = network.roadSpan(arm);
        const bool leavesJunction = network.layout().segments[static_cast<std::size_t>(arm)].from == 0;
        EXPECT_FLOAT_EQ(leavesJunction ? start : 60 - end, 12) << arm;
    }
    // The southern approach stops 1.5 m before the junction's mouth; leaving it, nothing.
    const LaneId approach{2, true, 0};
    EXPECT_NEAR(*network.stopAt(approach), network.laneCentre(approach).length() - 1.5, 1e-3);
    EXPECT_FALSE(network.stopAt({2, false, 0}));
    // A right turn from the south to the west: short, and it ends where the west lane starts.
    const Polyline right = network.connector(0, approach, {3, false, 0});
    EXPECT_EQ(right.points().front(), network.laneCentre(approach).points().back());
    EXPECT_EQ(right.points().back(), network.laneCentre({3, false, 0}).points().front());
    const Polyline left = network.connector(0, approach, {1, true, 0});
    EXPECT_LT(right.length(), left.length());
    EXPECT_TRUE(network.connector(0, approach, {2, false, 0}).empty()) << "no U-turn here";
}

TEST(RoadNetworkTest, TheNearestLaneKnowsItsSideItsLaneAndHowFarAlong) {
    const RoadNetwork network(crossroads());
    struct Case {
        GroundPoint point;
        LaneId lane;
        float along, offset;
    };
    // North arm: a two-lane road, lanes 3 m wide, its span starting 12 m north of the junction.
    const Case cases[] = {
        {{-1.5f, 30}, {0, true, 0}, 18, 0},     // northbound, inner lane, on its centre
        {{-4.0f, 30}, {0, true, 1}, 18, -0.5f},  // northbound, outer lane, a little left
        {{2.0f, 40}, {0, false, 0}, 20, 0.5f},   // southbound inner lane (its start is at z = 60)
        {{20, 1.5f}, {1, true, 0}, 8, 0},        // eastbound: heading +x, the right is +z
        {{20, -1.5f}, {1, false, 0}, 40, 0},     // westbound, from the far end
    };
    for (const Case& c : cases) {
        const std::optional<LanePosition> found = network.nearestLane(c.point);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->lane, c.lane) << c.point.x << "," << c.point.z;
        EXPECT_NEAR(found->along, c.along, 1e-3) << c.point.x << "," << c.point.z;
        EXPECT_NEAR(std::abs(found->offset), std::abs(c.offset), 1e-3);
    }
}

// A ring of four junctions with one turn banned, and a spur to a cul-de-sac.
//   d --- c
//   |     |
//   a --- b --- e (cul-de-sac)
RoadLayout block() {
    RoadLayout layout;
    layout.nodes = {node("a", 0, 0),   node("b", 100, 0), node("c", 100, 100),
                    node("d", 0, 100), node("e", 200, 0, NodeKind::CulDeSac, 11)};
    layout.segments = {segment("ab", 0, 1), segment("bc", 1, 2), segment("cd", 2, 3),
                       segment("da", 3, 0), segment("be", 1, 4)};
    return layout;
}

TEST(RoadNetworkTest, RoutesTakeTheShortestWayTheTurnsAllow) {
    RoadLayout layout = block();
    {
        const RoadNetwork network(layout);
        const std::optional<Route> route = network.route(0, 2);
        ASSERT_TRUE(route);
        ASSERT_EQ(route->nodes.size(), 3u);
    }
    // No left turn from ab into bc at b: the route goes round by d instead.
    layout.nodes[1].bannedTurns = {{0, 1}};
    const RoadNetwork network(layout);
    const std::optional<Route> route = network.route(0, 2);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->nodes, (std::vector<int>{0, 3, 2}));
    EXPECT_EQ(route->steps, (std::vector<RouteStep>{{3, false}, {2, false}}));
    EXPECT_NEAR(gapsIn(network, *route), 0, 1e-3);
    EXPECT_NEAR(route->length, network.routeLine(*route).length(), 1e-3);
    EXPECT_FALSE(network.route(0, 99));
}

TEST(RoadNetworkTest, AUTurnIsMadeInTheTurningCircleAndNowhereElse) {
    const RoadNetwork network(block());
    // From b back to b the only way round the block is longer than out to e and back.
    const std::optional<Route> there = network.route(1, 4);
    ASSERT_TRUE(there);
    const LaneId in{4, true, 0};
    const LaneId out{4, false, 0};
    const Polyline loop = network.connector(4, in, out);
    ASSERT_FALSE(loop.empty());
    // The loop keeps inside the 11 m circle, turning with its centre on the driver's left.
    const GroundPoint centre{200, 0};
    for (const GroundPoint p : loop.points()) EXPECT_LE(distance(p, centre), 11);
    const GroundPoint heading = loop.directionAt(loop.length() / 2);
    const GroundPoint toCentre = direction(centre - loop.pointAt(loop.length() / 2));
    EXPECT_GT(dot(toCentre, leftOf(heading)), 0.5f);
    EXPECT_FALSE(network.turnAllowed({0, true}, {0, false})) << "a U-turn at b";
}

TEST(RoadNetworkTest, ARoundaboutIsDrivenAnticlockwiseRoundItsIsland) {
    RoadLayout layout;
    layout.nodes = {node("r", 0, 0, NodeKind::Roundabout, 16), node("s", 0, -80),
                    node("e", 80, 0), node("w", -80, 0)};
    layout.segments = {segment("south", 1, 0), segment("east", 0, 2), segment("west", 0, 3)};
    const RoadNetwork network(layout);
    const std::optional<Route> route = network.route(1, 3);
    ASSERT_TRUE(route);
    ASSERT_EQ(route->steps.size(), 2u);
    // From the south to the east is a left turn: three quarters of the way round.
    const Polyline ring = network.connector(0, {0, true, 0}, {1, true, 0});
    float swept = 0;
    const auto points = ring.points();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float step = bearing(points[i]) - bearing(points[i - 1]);
        swept += std::remainder(step, 2 * kPi);
        if (i > points.size() / 5 && i < points.size() * 4 / 5) {
            EXPECT_NEAR(length(points[i]), 16 - 2.75f, 0.01);
        }
    }
    EXPECT_NEAR(swept, -1.5f * kPi, 0.35f) << "the bearing falls: the island is on the left";
    EXPECT_NEAR(gapsIn(network, *route), 0, 1e-3);
}

}  // namespace
}  // namespace velorin
