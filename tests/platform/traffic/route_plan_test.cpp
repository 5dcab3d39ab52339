#include "platform/traffic/route_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velorin {
namespace {

using Way = RouteTurn::Way;

NodeSpec node(std::string name, float x, float z, NodeKind kind = NodeKind::Junction) {
    NodeSpec spec;
    spec.name = std::move(name);
    spec.position = {x, z};
    spec.kind = kind;
    spec.radius = kind == NodeKind::CulDeSac ? 11 : 6;
    return spec;
}

SegmentSpec segment(int from, int to) {
    SegmentSpec spec;
    spec.name = "road" + std::to_string(from) + std::to_string(to);
    spec.from = from;
    spec.to = to;
    spec.laneWidth = 3;
    return spec;
}

// A street north from a cul-de-sac through a bend to a T junction with stop lines, whose arms
// run east and west.
RoadNetwork town() {
    RoadLayout layout;
    layout.nodes = {node("s", 0, 0), node("j", 0, 100), node("e", 100, 100), node("w", -100, 100),
                    node("d", 0, -80, NodeKind::CulDeSac)};
    layout.nodes[1].stopLines = true;
    layout.segments = {segment(0, 1), segment(1, 2), segment(1, 3), segment(4, 0)};
    layout.land = {-200, 200, -200, 200};
    return RoadNetwork(layout);
}

TEST(RoutePlan, TurnsAndStopsFallInOrderAlongOneUnbrokenLine) {
    const RoadNetwork network = town();
    const std::vector<std::string> nodes = {"j", "d", "j", "e"};
    const Result<RoutePlan> plan = planRoute(network, nodes, 0);
    ASSERT_TRUE(plan.ok()) << plan.error().message;
    std::vector<Way> ways;
    for (const RouteTurn& turn : plan->turns) ways.push_back(turn.way);
    // Straight through the bend, round the turning circle, back through the bend, left at the T.
    EXPECT_EQ(ways, (std::vector<Way>{Way::Straight, Way::UTurn, Way::Straight, Way::Left}));
    ASSERT_EQ(plan->stops.size(), 1u);
    EXPECT_EQ(plan->stops[0].kind, RouteStop::Kind::Stop);
    EXPECT_EQ(plan->stops[0].node, network.findNode("j"));
    EXPECT_LT(plan->stops[0].along, plan->turns[3].along);
    EXPECT_GT(plan->stops[0].along, plan->turns[3].along - 3);
    // Each turn is where the line meets its node.
    for (const RouteTurn& turn : plan->turns) {
        const GroundPoint middle = network.layout().nodes[static_cast<std::size_t>(turn.node)].position;
        const GroundPoint at = plan->line.pointAt(turn.along);
        EXPECT_LT(std::hypot(at.x - middle.x, at.z - middle.z), 14.0f) << turn.node;
    }
    EXPECT_FALSE(plan->line.loop());
    // It ends in the east arm's lane, on the right of the road heading +x, which is +z.
    const GroundPoint end = plan->line.pointAt(plan->line.length());
    EXPECT_NEAR(end.z, 101.5f, 0.1f);
}

TEST(RoutePlan, ARouteBackToItsStartRunsRound) {
    const RoadNetwork network = town();
    const std::vector<std::string> nodes = {"j", "d", "j"};
    const Result<RoutePlan> plan = planRoute(network, nodes, 0);
    ASSERT_TRUE(plan.ok()) << plan.error().message;
    EXPECT_TRUE(plan->line.loop());
    // The U-turn at the far end and the one at the T junction, where it comes round again.
    ASSERT_EQ(plan->turns.size(), 4u);
    EXPECT_EQ(plan->turns.back().way, Way::UTurn);
}

TEST(RoutePlan, SaysWhichNodeIsMissingOrUnreachable) {
    const RoadNetwork network = town();
    const struct {
        std::vector<std::string> nodes;
        const char* message;
    } cases[] = {
        {{"j", "x"}, "no road node x in the network"},
        {{"j"}, "a route needs two nodes with a road between them"},
    };
    for (const auto& c : cases) {
        const Result<RoutePlan> plan = planRoute(network, c.nodes, 0);
        ASSERT_FALSE(plan.ok());
        EXPECT_EQ(plan.error().message, c.message);
    }
}

}  // namespace
}  // namespace velorin
