/*
 * Works out the geometry of a road layout once, in the constructor, and then answers questions
 * about lanes, turns, stops and routes without changing it. A segment with valid ends gets a curve
 * between its nodes; the curves give each node its arms, the arms help set how much clearance the
 * node needs, and the clearances cut the curve down to the road between junctions. Lanes are
 * offsets of that road, and connectors bridge the gaps the clearances leave. Routes are searched
 * over directed segments, then measured along those lanes and connectors.
 */
#include "platform/roads/road_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>

namespace velorin {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Curves are sampled about every this many metres, arcs at least every few degrees.
constexpr float kSampleStep = 2;
constexpr float kArcStep = 5 * kPi / 180;
// A curve's first and last spans are this short a fraction of a sample step, so that their
// directions are the curve's true end tangents and lanes offset from them meet at joins.
constexpr float kEndSpan = 1e-3f;

// 0, a sliver, then `steps` even fractions up to 1 less a sliver, then 1.
std::vector<float> samplesOf(int steps) {
    // With 4 steps this gives 0, 0.00025, 0.25, 0.5, 0.75, 0.99975, 1. splineCurve drops entries
    // by position, so the slivers must stay second and second to last.
    std::vector<float> t{0, kEndSpan / static_cast<float>(steps)};
    for (int i = 1; i < steps; ++i) t.push_back(static_cast<float>(i) / static_cast<float>(steps));
    t.push_back(1 - t[1]);
    t.push_back(1);
    return t;
}
// Where a roundabout's ring lane runs, inside its outer kerb.
constexpr float kRingInset = 2.75f;
// A stop line stands this far before the end of the lane it stops.
constexpr float kStopSetBack = 1.5f;
// However long a curve, it is sampled at most this many times (a checked network's curves lie
// inside its land and never need as many).
constexpr float kMostSamples = 4096;

// Clamped while still a float, so a huge count can't overflow the conversion to int.
int samplesFor(float wanted) { return static_cast<int>(std::ceil(std::clamp(wanted, 2.0f, kMostSamples))); }

// A positive bend turns left. For a 10 m chord and a 90 degree bend the radius is 10 / (2 sin 45°)
// = 7.07 m; the angle asks for about 18 steps and the 11.1 m of arc for only 6, so the angle
// decides.
Polyline arcCurve(GroundPoint a, GroundPoint b, float bendDegrees) {
    const float turn = bendDegrees * kPi / 180;
    const float chord = distance(a, b);
    // A turn near zero would divide by a sine near zero, and a chord near zero has no direction to
    // start from.
    if (std::abs(turn) < 1e-3f || chord < 1e-3f) return Polyline({a, b});
    // The radius keeps the sign of the turn: a right-hand bend makes it negative, which moves the
    // centre to the right without a separate case.
    const float radius = chord / (2 * std::sin(turn / 2));
    // An arc leaves its chord at half its turn, so a 90 degree left bend starts out 45 degrees to
    // the right of the chord.
    const GroundPoint startHeading = turnedLeft(direction(b - a), -turn / 2);
    const GroundPoint centre = a + leftOf(startHeading) * radius;
    const int steps = samplesFor(std::max(std::abs(turn) / kArcStep, std::abs(radius * turn) / kSampleStep));
    std::vector<GroundPoint> points;
    for (const float t : samplesOf(steps))
        points.push_back(centre - leftOf(turnedLeft(startHeading, turn * t)) * radius);
    // Replaces the computed end, which rounding may have moved slightly, with the exact one.
    points.back() = b;
    return Polyline(std::move(points));
}

// Catmull-Rom through every point, the ends' tangents mirrored from their neighbours.
Polyline splineCurve(std::vector<GroundPoint> knots) {
    std::vector<GroundPoint> points;
    const std::size_t n = knots.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const GroundPoint p1 = knots[i];
        const GroundPoint p2 = knots[i + 1];
        // With p0 mirrored, the starting tangent (p2 - p0) / 2 becomes p2 - p1, so the curve sets
        // out straight towards its second knot. p3 does the same at the far end.
        const GroundPoint p0 = i > 0 ? knots[i - 1] : p1 * 2 - p2;
        const GroundPoint p3 = i + 2 < n ? knots[i + 2] : p2 * 2 - p1;
        const int steps = samplesFor(distance(p1, p2) / kSampleStep);
        std::vector<float> samples = samplesOf(steps);
        // This span's t = 1 is the next span's t = 0, and keeping both would put the knot in
        // twice. The last knot is added after the loop.
        samples.pop_back();
        // The slivers matter only at the two ends of the whole curve. Two spans of 8 m are sampled
        // at 0, 0.00025, 0.25, 0.5, 0.75 and then at 0, 0.25, 0.5, 0.75, 0.99975.
        if (i > 0) samples.erase(samples.begin() + 1);
        if (i + 2 < n) samples.pop_back();
        for (const float t : samples) {
            const float t2 = t * t;
            const float t3 = t2 * t;
            points.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                              (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                             0.5f);
        }
    }
    points.push_back(knots.back());
    return Polyline(std::move(points));
}

Polyline curveOf(const SegmentSpec& segment, GroundPoint a, GroundPoint b) {
    switch (segment.curve) {
        case Curve::Arc: return arcCurve(a, b, segment.bend);
        case Curve::Spline: {
            std::vector<GroundPoint> knots{a};
            knots.insert(knots.end(), segment.via.begin(), segment.via.end());
            knots.push_back(b);
            return splineCurve(std::move(knots));
        }
        case Curve::Straight: break;
    }
    return Polyline({a, b});
}

// A cubic from `a` heading `da` to `b` heading `db`.
Polyline bend(GroundPoint a, GroundPoint da, GroundPoint b, GroundPoint db) {
    // The control points lie 0.4 of the gap along each heading. On a quarter turn of radius R the
    // gap is 1.414 R and the handles 0.566 R, close to the 0.552 R that best imitates a circle.
    const float reach = distance(a, b) * 0.4f;
    // Ends less than 2.5 mm apart collapse to a single point.
    if (reach < 1e-3f) return Polyline({a});
    const GroundPoint c1 = a + da * reach;
    const GroundPoint c2 = b - db * reach;
    std::vector<GroundPoint> points;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float u = 1 - t;
        points.push_back(a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                         b * (t * t * t));
    }
    return Polyline(std::move(points));
}

}  // namespace

// The sizes are read from layout_ because the parameter has been moved from, so layout_ must be
// declared before the two vectors. Curves come before junctions, whose clearances depend on the
// arms and their directions.
RoadNetwork::RoadNetwork(RoadLayout layout)
    : layout_(std::move(layout)),
      nodes_(layout_.nodes.size()),
      segments_(layout_.segments.size()) {
    buildCurves();
    buildJunctions();
}

// The first match wins if names repeat; -1 means there is none.
int RoadNetwork::findNode(std::string_view name) const {
    for (std::size_t i = 0; i < layout_.nodes.size(); ++i)
        if (layout_.nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

int RoadNetwork::findSegment(std::string_view name) const {
    for (std::size_t i = 0; i < layout_.segments.size(); ++i)
        if (layout_.segments[i].name == name) return static_cast<int>(i);
    return -1;
}

void RoadNetwork::buildCurves() {
    for (std::size_t s = 0; s < segments_.size(); ++s) {
        const SegmentSpec& spec = layout_.segments[s];
        // A segment with an invalid end gets no curve and joins no arms; later passes skip it by
        // its empty curve.
        if (!validNode(spec.from) || !validNode(spec.to)) continue;
        const GroundPoint a = layout_.nodes[index(spec.from)].position;
        const GroundPoint b = layout_.nodes[index(spec.to)].position;
        segments_[s].curve = curveOf(spec, a, b);
        nodes_[index(spec.from)].arms.push_back(static_cast<int>(s));
        // A segment that loops back to its own node is listed there once, not twice.
        if (spec.to != spec.from) nodes_[index(spec.to)].arms.push_back(static_cast<int>(s));
    }
    // Sorting waits until the curves exist, since arm directions are read from them. Arms with
    // equal bearings stay in segment order.
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        std::vector<int>& arms = nodes_[n].arms;
        const int node = static_cast<int>(n);
        std::stable_sort(arms.begin(), arms.end(), [&](int a, int b) {
            return bearing(armDirection(node, a)) < bearing(armDirection(node, b));
        });
    }
}

void RoadNetwork::buildJunctions() {
    // Every clearance is needed before the next loop, because a segment is cut at both of its
    // ends.
    for (std::size_t n = 0; n < nodes_.size(); ++n)
        nodes_[n].clearance = clearanceOf(static_cast<int>(n));
    for (std::size_t s = 0; s < segments_.size(); ++s) {
        SegmentGeometry& geometry = segments_[s];
        const SegmentSpec& spec = layout_.segments[s];
        if (geometry.curve.empty()) continue;
        const float start = nodes_[index(spec.from)].clearance;
        const float end = geometry.curve.length() - nodes_[index(spec.to)].clearance;
        // Distances here run along the full curve: 100 m with clearances of 6 and 9 gives a span
        // of 6 to 91. If the clearances overlap, the span shrinks to nothing at its start rather
        // than running backwards.
        geometry.span = {start, std::max(start, end)};
        geometry.road = geometry.curve.section(start, end);
        const float reach = halfWidth(static_cast<int>(s));
        // The box starts inside out so that the first point sets both corners. It is widened by
        // half the road's width and lets nearestLane pass over distant segments cheaply.
        geometry.low = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        geometry.high = {-geometry.low.x, -geometry.low.z};
        for (const GroundPoint p : geometry.road.points()) {
            geometry.low = {std::min(geometry.low.x, p.x - reach), std::min(geometry.low.z, p.z - reach)};
            geometry.high = {std::max(geometry.high.x, p.x + reach), std::max(geometry.high.z, p.z + reach)};
        }
    }
}

// How far from the node its roads stop, measured along their curves. A node with fewer than two
// arms and no special kind needs none.
float RoadNetwork::clearanceOf(int node) const {
    const NodeSpec& spec = layout_.nodes[index(node)];
    const std::vector<int>& arms = nodes_[index(node)].arms;
    switch (spec.kind) {
        case NodeKind::Roundabout: return spec.radius + 1;
        case NodeKind::CulDeSac: return spec.radius * 0.6f;
        case NodeKind::Junction: break;
    }
    float widest = 0;
    for (const int arm : arms) widest = std::max(widest, halfWidth(arm));
    if (arms.size() >= 3) return widest + spec.radius;
    if (arms.size() == 2) {
        // A bend between two segments: cut back just enough for the lanes to turn.
        const float turn = std::abs(std::numbers::pi_v<float> -
                                    std::abs(leftTurn(armDirection(node, arms[0]),
                                                      armDirection(node, arms[1]))));
        // Arm directions both point away from the node, so a straight passage has them half a turn
        // apart and gives a turn of 0. Such a join needs no gap.
        if (turn < 0.02f) return 0;
        // With a half width of 3.5 m, a right angle gives 3.5 * tan 45° + 1 = 4.5 m. Limiting the
        // turn to 2.4 radians keeps the tangent from running away on hairpins, and 15 m caps the
        // result.
        return std::min(widest * std::tan(std::min(turn, 2.4f) / 2) + 1, 15.0f);
    }
    return 0;
}

// Lanes are counted per direction and held to 1 or 2, so 3 lanes of 3.5 m still give 7 m.
float RoadNetwork::halfWidth(int segment) const {
    const SegmentSpec& spec = layout_.segments[index(segment)];
    return static_cast<float>(std::clamp(spec.lanes, 1, 2)) * spec.laneWidth;
}

// Points away from the node at either end, which is why the direction at the curve's end is
// reversed.
GroundPoint RoadNetwork::armDirection(int node, int segment) const {
    const Polyline& c = curve(segment);
    if (layout_.segments[index(segment)].from == node) return c.directionAt(0);
    return c.directionAt(c.length()) * -1;
}

int RoadNetwork::endNode(RouteStep step) const {
    const SegmentSpec& spec = layout_.segments[index(step.segment)];
    return step.forward ? spec.to : spec.from;
}

int RoadNetwork::startNode(RouteStep step) const {
    const SegmentSpec& spec = layout_.segments[index(step.segment)];
    return step.forward ? spec.from : spec.to;
}

// The lane count is clamped first so that the upper bound can't fall below 0, which std::clamp
// does not permit.
int RoadNetwork::laneOf(int segment, int lane) const {
    return std::clamp(lane, 0, std::clamp(layout_.segments[index(segment)].lanes, 1, 2) - 1);
}

// Lane 0 lies next to the centre line: with 3.5 m lanes the offsets are 1.75 and 5.25 m.
float RoadNetwork::laneOffset(int segment, int lane) const {
    return (static_cast<float>(laneOf(segment, lane)) + 0.5f) *
           layout_.segments[index(segment)].laneWidth;
}

// Reversing before offsetting puts a lane on the same side of its own direction of travel either
// way. It covers the cut road only, so it stops short of the nodes.
Polyline RoadNetwork::laneCentre(LaneId lane) const {
    const Polyline& road = segments_[index(lane.segment)].road;
    return (lane.forward ? road : road.reversed()).offset(laneOffset(lane.segment, lane.lane));
}

// Zero on a road or within a node's reach. The full curves are measured, not the cut roads, so the
// stretches inside junctions count too. With no roads at all the result is the largest float.
float RoadNetwork::offRoad(GroundPoint p) const {
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t s = 0; s < segments_.size(); ++s) {
        if (segments_[s].curve.empty()) continue;
        const float d = segments_[s].curve.project(p).distance - halfWidth(static_cast<int>(s));
        nearest = std::min(nearest, d);
    }
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        if (nodes_[n].arms.empty()) continue;
        const float reach = std::max(nodes_[n].clearance, layout_.nodes[n].radius);
        nearest = std::min(nearest, distance(p, layout_.nodes[n].position) - reach);
    }
    return std::max(nearest, 0.0f);
}

std::optional<LanePosition> RoadNetwork::nearestLane(GroundPoint p) const {
    std::optional<LanePosition> best;
    for (std::size_t s = 0; s < segments_.size(); ++s) {
        const SegmentGeometry& geometry = segments_[s];
        if (geometry.road.empty()) continue;
        // A segment whose box is already farther away than the best lane found can be skipped
        // without projecting onto it. Inside the box both gaps are 0.
        if (best) {
            const float dx = std::max({geometry.low.x - p.x, p.x - geometry.high.x, 0.0f});
            const float dz = std::max({geometry.low.z - p.z, p.z - geometry.high.z, 0.0f});
            if (dx * dx + dz * dz > best->distance * best->distance) continue;
        }
        const auto segment = static_cast<int>(s);
        const Polyline::Projection onRoad = geometry.road.project(p);
        // The side of the centre line decides the direction; a point exactly on the line counts as
        // forward.
        const bool forward = onRoad.offset >= 0;
        const float width = layout_.segments[s].laneWidth;
        const int lane = laneOf(segment, std::abs(onRoad.offset) < width ? 0 : 1);
        // Negative towards the centre line: 4 m out on a road with two 3.5 m lanes picks lane 1
        // and gives 4 - 5.25 = -1.25.
        const float sideways = std::abs(onRoad.offset) - laneOffset(segment, lane);
        // What remains of the distance once the sideways part is removed: zero beside the road,
        // positive past its ends. Rounding could make the difference slightly negative, hence the
        // floor before the root.
        const float beyondEnd = std::sqrt(std::max(
            onRoad.distance * onRoad.distance - onRoad.offset * onRoad.offset, 0.0f));
        const float d = std::hypot(sideways, beyondEnd);
        // On a tie the earlier segment is kept.
        if (best && d >= best->distance) continue;
        best = LanePosition{LaneId{segment, forward, lane},
                            forward ? onRoad.along : geometry.road.length() - onRoad.along,
                            sideways, d};
    }
    return best;
}

bool RoadNetwork::uTurnPossible(int node) const {
    const NodeKind kind = layout_.nodes[index(node)].kind;
    return kind == NodeKind::Roundabout || kind == NodeKind::CulDeSac;
}

// The legs must meet at a node, must not double back where there is no room to turn, and must not
// be a banned pair. route and connector both rely on this test.
bool RoadNetwork::turnAllowed(RouteStep in, RouteStep out) const {
    const int node = endNode(in);
    if (startNode(out) != node) return false;
    if (in.segment == out.segment && in.forward != out.forward && !uTurnPossible(node))
        return false;
    // Possible only on a segment that starts and ends at the same node.
    if (in == out) return false;
    // Bans name segments without direction, so pairing a segment with itself also forbids turning
    // back at a roundabout.
    const auto& banned = layout_.nodes[index(node)].bannedTurns;
    return std::find(banned.begin(), banned.end(), std::pair{in.segment, out.segment}) ==
           banned.end();
}

// Returns an empty line for a turn that is not allowed or does not pass through this node.
Polyline RoadNetwork::connector(int node, LaneId in, LaneId out) const {
    const RouteStep from{in.segment, in.forward};
    const RouteStep to{out.segment, out.forward};
    if (!turnAllowed(from, to) || endNode(from) != node) return {};
    const Polyline arriving = laneCentre(in);
    const Polyline leaving = laneCentre(out);
    if (arriving.empty() || leaving.empty()) return {};
    const GroundPoint entry = arriving.points().back();
    const GroundPoint exit = leaving.points().front();
    const NodeSpec& spec = layout_.nodes[index(node)];
    if (spec.kind == NodeKind::Roundabout)
        return loopConnector(node, entry, exit, spec.radius - kRingInset);
    // Past the roundabout case, turnAllowed leaves only a cul-de-sac here. The floor keeps the
    // loop drivable: a radius of 5 would otherwise give 2.25 m.
    if (in.segment == out.segment)
        return loopConnector(node, entry, exit, std::max(spec.radius - kRingInset, 3.0f));
    return bend(entry, arriving.directionAt(arriving.length()), exit, leaving.directionAt(0));
}

// Round the node with its centre on the driver's left, from `entry` to `exit`, swinging out
// to `radius` on the way.
Polyline RoadNetwork::loopConnector(int node, GroundPoint entry, GroundPoint exit,
                                    float radius) const {
    const GroundPoint centre = layout_.nodes[index(node)].position;
    const float start = bearing(entry - centre);
    // Angles fall along the way, so the sweep is start minus exit, brought above 0.05 and to at
    // most one lap plus 0.05. From 1.0 to 2.5 it is -1.5, then 4.78; an exit almost level with the
    // entry becomes a full lap instead of no movement.
    float sweep = start - bearing(exit - centre);
    while (sweep <= 0.05f) sweep += 2 * kPi;
    while (sweep > 2 * kPi + 0.05f) sweep -= 2 * kPi;
    const float r0 = distance(entry, centre);
    const float r1 = distance(exit, centre);
    const int steps = std::max(8, static_cast<int>(std::ceil(sweep / kArcStep)));
    std::vector<GroundPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // Ease onto the ring over the first and last fifth of the way.
        const float onRing = std::min({1.0f, t * 5, (1 - t) * 5});
        // Blends a straight change of radius with the ring. From 10 m to 12 m round a 7.25 m ring,
        // t = 0.1 is half eased: 10.2 * 0.5 + 7.25 * 0.5 = 8.725 m.
        const float r = (r0 + (r1 - r0) * t) * (1 - onRing) + radius * onRing;
        const float angle = start - sweep * t;
        points.push_back(centre + GroundPoint{std::cos(angle), std::sin(angle)} * r);
    }
    // The exact ends let the loop meet its lanes without rounding gaps.
    points.front() = entry;
    points.back() = exit;
    return Polyline(std::move(points));
}

// The first stop met in the lane's direction, in metres from the lane's start, or nothing if there
// is none.
std::optional<float> RoadNetwork::stopAt(LaneId lane) const {
    const SegmentSpec& spec = layout_.segments[index(lane.segment)];
    const SegmentGeometry& geometry = segments_[index(lane.segment)];
    const float length = geometry.road.length();
    std::optional<float> first;
    const auto consider = [&](float along) {
        // Stops outside the cut road are dropped, including a node's line on a road shorter than
        // the set-back.
        if (along >= 0 && along <= length && (!first || along < *first)) first = along;
    };
    for (const FeatureSpec& feature : spec.features) {
        if (feature.kind != FeatureKind::StopLine && feature.kind != FeatureKind::GiveWay) continue;
        const bool onSide = feature.side == Side::Both ||
                            (feature.side == Side::Forward) == lane.forward;
        if (!onSide) continue;
        // Features are placed along the full curve, so the cut at the start is taken off. With a
        // span of 6 to 91, a feature at 40 is 34 m along the forward lane and 51 m along the
        // backward one.
        const float fromStart = feature.at - geometry.span.first;
        consider(lane.forward ? fromStart : length - fromStart);
    }
    const NodeSpec& ahead = layout_.nodes[index(lane.forward ? spec.to : spec.from)];
    if (ahead.stopLines || ahead.signals) consider(length - kStopSetBack);
    return first;
}

std::optional<Route> RoadNetwork::route(int from, int to) const {
    if (!validNode(from) || !validNode(to)) return std::nullopt;
    // Already there: no steps, one node and no length.
    if (from == to) return Route{{}, {from}, 0};
    // Dijkstra over legs (segment and direction), so that a turn's legality can depend on the
    // leg the route arrived by.
    const std::size_t states = segments_.size() * 2;
    // Segment 3 is state 7 forwards and 6 backwards; halving a state gives back the segment and
    // its oddness the direction.
    const auto stateOf = [](RouteStep step) {
        return static_cast<std::size_t>(step.segment) * 2 + (step.forward ? 1 : 0);
    };
    std::vector<float> cost(states, std::numeric_limits<float>::max());
    std::vector<std::ptrdiff_t> previous(states, -1);
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto legLength = [&](RouteStep step) {
        const float length = segments_[index(step.segment)].road.length();
        // Twice the clearance stands in for the way across the node, so the search needs no
        // connectors built.
        return length + clearance(endNode(step)) * 2;
    };
    for (const int arm : arms(from))
        for (const bool forward : {true, false}) {
            const RouteStep step{arm, forward};
            // Both directions are tried so that a loop at the starting node can be taken either
            // way round.
            if (startNode(step) != from) continue;
            cost[stateOf(step)] = legLength(step);
            open.emplace(cost[stateOf(step)], stateOf(step));
        }
    std::optional<std::size_t> reached;
    while (!open.empty()) {
        const auto [c, state] = open.top();
        open.pop();
        // A leg is queued again when a cheaper way to it turns up, and its older, dearer entries
        // are discarded here.
        if (c > cost[state]) continue;
        const RouteStep step{static_cast<int>(state / 2), state % 2 == 1};
        const int node = endNode(step);
        // Legs leave the queue cheapest first and lengths are never negative, so the first to end
        // at the goal is the best.
        if (node == to) {
            reached = state;
            break;
        }
        for (const int arm : arms(node))
            for (const bool forward : {true, false}) {
                const RouteStep next{arm, forward};
                if (!turnAllowed(step, next)) continue;
                const float through = c + legLength(next);
                // Starting legs cost just their own length, so nothing can undercut them; they
                // keep -1 and end the walk back below.
                if (through >= cost[stateOf(next)]) continue;
                cost[stateOf(next)] = through;
                previous[stateOf(next)] = static_cast<std::ptrdiff_t>(state);
                open.emplace(through, stateOf(next));
            }
    }
    if (!reached) return std::nullopt;
    Route found;
    for (std::ptrdiff_t s = static_cast<std::ptrdiff_t>(*reached); s >= 0; s = previous[static_cast<std::size_t>(s)])
        found.steps.push_back({static_cast<int>(s / 2), s % 2 == 1});
    std::reverse(found.steps.begin(), found.steps.end());
    found.nodes.push_back(from);
    for (const RouteStep step : found.steps) found.nodes.push_back(endNode(step));
    // Measured along the actual lanes and connectors, so it can differ from the cost that chose
    // the route.
    found.length = routeLine(found).length();
    return found;
}

// The same lane number is asked for on every leg and is clamped where a road has fewer lanes.
Polyline RoadNetwork::routeLine(const Route& route, int lane) const {
    Polyline line;
    for (std::size_t i = 0; i < route.steps.size(); ++i) {
        const RouteStep step = route.steps[i];
        const LaneId here{step.segment, step.forward, lane};
        line.append(laneCentre(here));
        if (i + 1 == route.steps.size()) break;
        const RouteStep next = route.steps[i + 1];
        // Built from the same two lanes that are appended around it, so its ends coincide with
        // theirs.
        line.append(connector(endNode(step), here, LaneId{next.segment, next.forward, lane}));
    }
    return line;
}

}  // namespace velorin
