/*
 * Gathers the faults of a road network into one list, going on after each so that an author sees
 * many at once. Nodes are checked first, then segments in index order. A segment whose ends cannot
 * be used goes no further; otherwise its features are measured against its curve and its road is
 * probed against those of earlier segments. The checks only read the network and append to the
 * shared list.
 */
#include "platform/roads/road_checks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace velorin {

namespace {

using Part = RoadProblem::Part;

// Roads may touch this much before they count as overlapping (rounding at a shared node).
constexpr float kTouch = 0.05f;
// Metres between probes along a road. Two roads of 3.25 m half width crossing at right angles lie
// too close over about 12.9 m of centre line, so several probes land there; a much longer step
// could jump over a crossing.
constexpr float kProbeStep = 2;

// Rounds to a tenth and prints no trailing zero: 12.34 gives "12.3 m" and 12 gives "12 m".
std::string metres(float value) {
    std::ostringstream text;
    text << std::round(value * 10) / 10 << " m";
    return text.str();
}

bool inLand(const RoadNetwork& network, GroundPoint p) { return network.layout().land.holds(p); }

// An end that was never set keeps the -1 of SegmentSpec and fails here. Ask this before using the
// index on the nodes.
bool validNode(const RoadNetwork& network, int node) {
    return node >= 0 && static_cast<std::size_t>(node) < network.layout().nodes.size();
}

// Whether the segment joins two distinct nodes of the land, so that its road can be probed.
bool checkEnds(const RoadNetwork& network, int s, std::vector<RoadProblem>& out) {
    const SegmentSpec& spec = network.layout().segments[static_cast<std::size_t>(s)];
    if (!validNode(network, spec.from)) {
        out.push_back({Part::Segment, s, 0, "from", "names no road node"});
        return false;
    }
    if (!validNode(network, spec.to)) {
        out.push_back({Part::Segment, s, 0, "to", "names no road node"});
        return false;
    }
    const auto& nodes = network.layout().nodes;
    if (!inLand(network, nodes[static_cast<std::size_t>(spec.from)].position) ||
        !inLand(network, nodes[static_cast<std::size_t>(spec.to)].position))
        return false;  // the node says so
    if (spec.from == spec.to) {
        out.push_back({Part::Segment, s, 0, "to", "is the same node as from"});
        return false;
    }
    // Leaves at least a metre of road between the junctions: clearances of 8 and 6 m need 15 m. A
    // shorter segment is reported but still passes, since its curve can be measured and probed.
    const float needed = network.clearance(spec.from) + network.clearance(spec.to) + 1;
    if (network.curve(s).length() < needed)
        out.push_back({Part::Segment, s, 0, {},
                       metres(network.curve(s).length()) +
                           " long, too short for the junctions at its ends (they take " +
                           metres(needed) + ")"});
    return true;
}

// Gives at most one problem for each feature, blaming `at` before `length`. On a 100 m segment, a
// feature at 95 that is 10 long runs 5 m past the end, while one at 120 is wrong by its start
// alone. Ending exactly at the segment's end is allowed.
void checkFeatures(const RoadNetwork& network, int s, std::vector<RoadProblem>& out) {
    const SegmentSpec& spec = network.layout().segments[static_cast<std::size_t>(s)];
    const float length = network.curve(s).length();
    for (std::size_t f = 0; f < spec.features.size(); ++f) {
        const FeatureSpec& feature = spec.features[f];
        const int index = static_cast<int>(f);
        if (feature.at > length)
            out.push_back({Part::Feature, s, index,
                           "at", metres(feature.at) +
                               " is past the end of its segment (" + metres(length) + " long)"});
        else if (feature.at + feature.length > length)
            out.push_back({Part::Feature, s, index,
                           "length", "runs " + metres(feature.at + feature.length - length) +
                               " past the end of its segment"});
    }
}

// Roads that share a node have to come together there, so closeness within this reach is no
// overlap. With a clearance of 8 m and half widths of 3.25 m the reach is 14.5 m; further out the
// same two roads can still be reported. Both ends are tried, as two roads may share both nodes.
bool sharesNear(const RoadNetwork& network, int a, int b, GroundPoint p) {
    const SegmentSpec& one = network.layout().segments[static_cast<std::size_t>(a)];
    const SegmentSpec& other = network.layout().segments[static_cast<std::size_t>(b)];
    for (const int node : {one.from, one.to}) {
        // Segment `b` has passed checkEnds, so a match also proves the index valid, even where
        // segment `a` has a bad end.
        if (node != other.from && node != other.to) continue;
        const NodeSpec& spec = network.layout().nodes[static_cast<std::size_t>(node)];
        const float reach = network.clearance(node) + network.halfWidth(a) + network.halfWidth(b);
        if (distance(p, spec.position) < reach) return true;
    }
    return false;
}

// Whether the two roads' footprints (curves widened by their half widths) can meet at all.
bool footprintsMeet(const RoadNetwork& network, int a, int b) {
    const auto bounds = [&](int s) {
        const float reach = network.halfWidth(s);
        // The box starts inside out, so the first point sets all four sides. Overlapping boxes
        // only mean that the roads may meet; the probing decides.
        GroundPoint low{1e30f, 1e30f}, high{-1e30f, -1e30f};
        for (const GroundPoint p : network.curve(s).points()) {
            low = {std::min(low.x, p.x - reach), std::min(low.z, p.z - reach)};
            high = {std::max(high.x, p.x + reach), std::max(high.z, p.z + reach)};
        }
        return std::pair{low, high};
    };
    const auto [lowA, highA] = bounds(a);
    const auto [lowB, highB] = bounds(b);
    return lowA.x <= highB.x && lowB.x <= highA.x && lowA.z <= highB.z && lowB.z <= highA.z;
}

// Probes the plain road of `later` against the road of `earlier`.
bool overlaps(const RoadNetwork& network, int earlier, int later) {
    if (!footprintsMeet(network, earlier, later)) return false;
    const auto [start, end] = network.roadSpan(later);
    const Polyline& probe = network.curve(later);
    // Cut to its own span, so that the stretches its junctions take up do not count as road.
    const Polyline other = network.curve(earlier).section(network.roadSpan(earlier).first,
                                                         network.roadSpan(earlier).second);
    // Nothing is left when the junctions take the whole segment. Projecting onto a line without
    // points gives distance 0, which would pass for an overlap.
    if (other.empty()) return false;
    // Centre lines nearer than this have overlapping roads: two half widths of 3.25 m give 6.45 m.
    const float apart = network.halfWidth(earlier) + network.halfWidth(later) - kTouch;
    for (float along = start; along <= end; along += kProbeStep) {
        const GroundPoint p = probe.pointAt(along);
        if (other.project(p).distance < apart && !sharesNear(network, earlier, later, p))
            return true;
    }
    return false;
}

void checkOverlaps(const RoadNetwork& network, int s, std::vector<RoadProblem>& out) {
    // Looking only at lower indices tests each pair once and blames the later road. The return
    // after the first hit keeps it to one message for a segment, however many roads it crosses.
    for (int earlier = 0; earlier < s; ++earlier) {
        if (network.curve(earlier).empty()) continue;
        if (!overlaps(network, earlier, s)) continue;
        out.push_back({Part::Segment, s, 0, {},
                       "overlaps the road " +
                           network.layout().segments[static_cast<std::size_t>(earlier)].name});
        return;
    }
}

void checkNode(const RoadNetwork& network, int n, std::vector<RoadProblem>& out) {
    const NodeSpec& spec = network.layout().nodes[static_cast<std::size_t>(n)];
    if (!inLand(network, spec.position)) {
        out.push_back({Part::Node, n, 0, {}, "lies outside the land of its network"});
        // A node outside the land gets this message alone; its arms are not counted. checkEnds
        // drops segments ending at such a node without a message of their own.
        return;
    }
    const std::size_t arms = network.arms(n).size();
    if (spec.kind == NodeKind::Junction && arms > 4)
        out.push_back({Part::Node, n, 0, {},
                       std::to_string(arms) +
                           " roads meet here; a junction takes at most four (a roundabout takes more)"});
    // No arms at all is wrong here too, not just two or more.
    if (spec.kind == NodeKind::CulDeSac && arms != 1)
        out.push_back({Part::Node, n, 0,
                       "kind", "a cul-de-sac ends one road, and " + std::to_string(arms) +
                           " meet here"});
}

}  // namespace

std::vector<RoadProblem> checkNetwork(const RoadNetwork& network) {
    std::vector<RoadProblem> problems;
    for (std::size_t n = 0; n < network.layout().nodes.size(); ++n)
        checkNode(network, static_cast<int>(n), problems);
    for (std::size_t s = 0; s < network.layout().segments.size(); ++s) {
        const auto segment = static_cast<int>(s);
        // Faulty ends hide the segment's feature and overlap problems until they are mended. Later
        // segments are still probed against its curve, unless that is empty.
        if (!checkEnds(network, segment, problems)) continue;
        checkFeatures(network, segment, problems);
        checkOverlaps(network, segment, problems);
    }
    return problems;
}

}  // namespace velorin
