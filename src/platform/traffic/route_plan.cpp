/*
 * Works out a whole drive before it starts. joinedRoute links the named nodes into one list of
 * road steps; planRoute then lays lane centres and junction connectors end to end, and notes
 * stops, turns, limits and double lines at their distances on that growing line. Because the legs
 * are taken in driving order, limitAt can rely on sorted limits.
 */
#include "platform/traffic/route_plan.h"

#include <algorithm>
#include <cmath>

namespace velorin {

namespace {

// About 29 degrees: a smaller change of direction counts as going straight on.
constexpr float kStraightRadians = 0.5f;
// About 149 degrees: a larger change counts as turning round, to whichever side it goes.
constexpr float kUTurnRadians = 2.6f;

LaneId laneOf(RouteStep step, int lane) { return {step.segment, step.forward, lane}; }

// A left turn is positive: 1.57 radians gives Left, -1.57 gives Right, and both 3.1 and -3.1 give
// UTurn.
RouteTurn::Way wayOf(GroundPoint arriving, GroundPoint leaving) {
    const float turn = leftTurn(arriving, leaving);
    if (std::abs(turn) < kStraightRadians) return RouteTurn::Way::Straight;
    if (std::abs(turn) > kUTurnRadians) return RouteTurn::Way::UTurn;
    return turn > 0 ? RouteTurn::Way::Left : RouteTurn::Way::Right;
}

// The first match wins: signals at the node, then stop lines at the node, then a stop line painted
// on the segment for this direction of travel. With none of them the driver gives way.
RouteStop::Kind kindOf(const RoadNetwork& network, RouteStep step) {
    const NodeSpec& ahead = network.layout().nodes[static_cast<std::size_t>(network.endNode(step))];
    if (ahead.signals) return RouteStop::Kind::Signal;
    if (ahead.stopLines) return RouteStop::Kind::Stop;
    const SegmentSpec& segment = network.layout().segments[static_cast<std::size_t>(step.segment)];
    for (const FeatureSpec& feature : segment.features)
        if (feature.kind == FeatureKind::StopLine &&
            (feature.side == Side::Both || (feature.side == Side::Forward) == step.forward))
            return RouteStop::Kind::Stop;
    return RouteStop::Kind::GiveWay;
}

// The limits and double lines of one leg, which starts `start` metres along the line.
void noteSegment(const RoadNetwork& network, RouteStep step, float start, float length,
                 RoutePlan& plan) {
    const SegmentSpec& segment = network.layout().segments[static_cast<std::size_t>(step.segment)];
    // The segment's own limit goes in before its signs, so a sign right at the start overrides it.
    plan.limits.push_back({start, static_cast<float>(segment.limit)});
    if (segment.marking == Marking::Double) plan.doubleLines.push_back({start, start + length});
    const float spanStart = network.roadSpan(step.segment).first;
    std::vector<RouteLimit> signs;
    for (const FeatureSpec& feature : segment.features) {
        if (feature.kind != FeatureKind::SpeedSign) continue;
        if (!(feature.side == Side::Both || (feature.side == Side::Forward) == step.forward)) continue;
        const float fromStart = feature.at - spanStart;
        // Features are measured in the segment's own direction, so driving against it mirrors
        // them: with the span starting at 10 and a length of 100, a sign at 70 lies 60 metres on
        // when driven forward and 40 when driven back.
        const float along = step.forward ? fromStart : length - fromStart;
        if (along >= 0 && along <= length) signs.push_back({start + along, static_cast<float>(feature.limit)});
    }
    // Signs may be listed in any order, and driving backward reverses them, while limitAt stops at
    // the first limit beyond its distance.
    std::sort(signs.begin(), signs.end(), [](const RouteLimit& a, const RouteLimit& b) { return a.along < b.along; });
    plan.limits.insert(plan.limits.end(), signs.begin(), signs.end());
}

RouteStop stopOf(const RoadNetwork& network, RouteStep step, float along) {
    const int node = network.endNode(step);
    const GroundPoint middle = network.layout().nodes[static_cast<std::size_t>(node)].position;
    // A car is in the junction from its mouth, a little past the cut-back of its arms.
    return {along, node, kindOf(network, step), atHeight(middle), network.clearance(node) + 2};
}

Result<Route> joinedRoute(const RoadNetwork& network, std::span<const std::string> names) {
    Route joined;
    int previous = -1;
    for (const std::string& name : names) {
        const int node = network.findNode(name);
        if (node < 0) return Error{"no road node " + name + " in the network"};
        if (previous < 0) {
            joined.nodes.push_back(node);
            previous = node;
            continue;
        }
        const std::optional<Route> leg = network.route(previous, node);
        if (!leg) return Error{"no way by road from " + network.layout().nodes[static_cast<std::size_t>(previous)].name + " to " + name};
        joined.steps.insert(joined.steps.end(), leg->steps.begin(), leg->steps.end());
        // The leg's first node is already the last one joined, so it is skipped: A to C by way of
        // B, then C to D, gives A, B, C, D.
        joined.nodes.insert(joined.nodes.end(), leg->nodes.begin() + 1, leg->nodes.end());
        joined.length += leg->length;
        previous = node;
    }
    // Fewer than two names end up here. Past this check there is at least one step and one node,
    // which planRoute relies on when it reads the front and back nodes.
    if (joined.steps.empty()) return Error{"a route needs two nodes with a road between them"};
    return joined;
}

}  // namespace

Result<RoutePlan> planRoute(const RoadNetwork& network, std::span<const std::string> nodes,
                            int lane) {
    Result<Route> route = joinedRoute(network, nodes);
    if (!route) return route.error();
    RoutePlan plan;
    plan.route = std::move(*route);
    const std::vector<RouteStep>& steps = plan.route.steps;
    const bool loop = plan.route.nodes.front() == plan.route.nodes.back();
    Polyline line;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Polyline centre = network.laneCentre(laneOf(steps[i], lane));
        // Taken before the lane is appended, this is the offset that turns distances within the
        // leg into distances along the whole line.
        const float start = line.length();
        line.append(centre);
        noteSegment(network, steps[i], start, centre.length(), plan);
        if (const std::optional<float> stop = network.stopAt(laneOf(steps[i], lane)))
            plan.stops.push_back(stopOf(network, steps[i], start + *stop));
        const bool last = i + 1 == steps.size();
        // An open route ends with its last lane; a loop goes on through one more junction to its
        // first step, so four steps give four turns on a loop and three otherwise.
        if (last && !loop) break;
        const RouteStep next = steps[last ? 0 : i + 1];
        const Polyline through = network.connector(network.endNode(steps[i]), laneOf(steps[i], lane), laneOf(next, lane));
        const GroundPoint arriving = centre.directionAt(centre.length());
        const Polyline leaving = network.laneCentre(laneOf(next, lane));
        // The turn must be noted before the connector is appended, while the line still ends at
        // the mouth of the node. Its way comes from the directions of the two lanes, not from the
        // connector's shape.
        plan.turns.push_back({line.length(), network.endNode(steps[i]), wayOf(arriving, leaving.directionAt(0))});
        line.append(through);
    }
    // The line was built up as an open one; it is made again from its points so that a round trip
    // also wraps its distances.
    plan.line = Polyline({line.points().begin(), line.points().end()}, loop);
    return plan;
}

// The last limit at or before `along` holds: with 50 from 0 and 70 from 60, 59 gives 50 and 60
// gives 70. Connectors add no limit, so the one before a junction lasts through it. `along` is not
// wrapped here.
float RoutePlan::limitAt(float along) const {
    float kmh = limits.empty() ? 50 : limits.front().kmh;
    for (const RouteLimit& limit : limits) {
        if (limit.along > along) break;
        kmh = limit.kmh;
    }
    return kmh;
}

// The stretches cover lane centres only, so this is false on the connectors through junctions.
bool RoutePlan::doubleLineAt(float along) const {
    return std::any_of(doubleLines.begin(), doubleLines.end(),
                       [&](const RouteStretch& s) { return along >= s.from && along < s.to; });
}

}  // namespace velorin
