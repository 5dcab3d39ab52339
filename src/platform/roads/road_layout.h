#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/roads/ground_point.h"
#include "platform/roads/land_bounds.h"

namespace velorin {

/// How a road segment runs from its first node to its second.
enum class Curve {
    Straight,  ///< a straight line
    Arc,       ///< a circular arc turning `bend` degrees (positive to the left)
    Spline,    ///< a smooth curve through the `via` points
};

/// The paint of a segment: a centre line of some kind with edge lines, edge lines alone, or none.
enum class Marking { Dashed, Solid, Double, Edges, None };

/// What a node is, besides the meeting point of its segments.
enum class NodeKind {
    Junction,    ///< a bend, a dead end, a T (three roads) or a four-way (four roads)
    Roundabout,  ///< a ring of `radius` metres (outer kerb) that every arm joins
    CulDeSac,    ///< a dead end with a turning circle of `radius` metres
};

/// Which carriageway a feature lies on, as seen from the segment's first node.
enum class Side {
    Forward,   ///< the lanes running from the first node to the second
    Backward,  ///< the lanes running back
    Both,
};

/// Something placed on a segment by distance from its first node.
enum class FeatureKind {
    StopLine,    ///< a solid line across the lanes of its side
    GiveWay,     ///< a dashed line across the lanes of its side
    Zebra,       ///< bars across the whole road, `length` metres along it
    SpeedSign,   ///< a sign at the kerb showing `limit` km/h
    Parking,     ///< bays beside the kerb of its side, over `length` metres
    TurningBay,  ///< a widening of `length` metres on its side for turning round
    Buildings,   ///< a row of houses behind the pavement over `length` metres, `height` tall
    Trees,       ///< trees scattered along the roadside over `length` metres, about `height` tall
    Fields,      ///< a hedge along the roadside with fields behind it, over `length` metres
    Farm,        ///< a farm house and a barn set back from the road at `at`
    Lamps,       ///< street lamps at the kerb every 30 m over `length` metres
};

/// One feature of a segment as the author wrote it.
struct FeatureSpec {
    /// Where the scene holds it, for messages.
    std::string name;
    FeatureKind kind = FeatureKind::StopLine;
    /// Metres from the segment's first node along its curve.
    float at = 0;
    /// Metres along the road it covers (zebra, bays, buildings).
    float length = 0;
    Side side = Side::Forward;
    /// The number on a speed sign.
    int limit = 0;
    /// The height of buildings.
    float height = 8;
};

/// One node as the author wrote it.
struct NodeSpec {
    std::string name;
    GroundPoint position;
    NodeKind kind = NodeKind::Junction;
    /// Corner radius of a junction, or the radius of a roundabout or turning circle.
    float radius = 6;
    /// Whether signal heads control the junction (its approaches get stop lines too).
    bool signals = false;
    /// Whether every approach gets a stop line.
    bool stopLines = false;
    /// Turns a route may not take here: (segment arrived by, segment left by).
    std::vector<std::pair<int, int>> bannedTurns;
};

/// One road segment as the author wrote it.
struct SegmentSpec {
    std::string name;
    /// Indices of its end nodes.
    int from = -1, to = -1;
    Curve curve = Curve::Straight;
    /// Degrees an arc turns, positive to the left seen driving from `from` to `to`.
    float bend = 0;
    /// Points a spline passes through between its nodes.
    std::vector<GroundPoint> via;
    /// Lanes in each direction: 1 or 2.
    int lanes = 1;
    /// Width of each lane in metres.
    float laneWidth = 3.25f;
    Marking marking = Marking::Dashed;
    /// Whether kerbs and pavements line the road.
    bool kerbs = true;
    /// Width of each pavement in metres.
    float pavement = 2;
    /// The speed limit along the segment in km/h.
    int limit = 50;
    std::vector<FeatureSpec> features;
};

/// A whole network as written by the author: nodes, the segments between them, and the land.
struct RoadLayout {
    std::vector<NodeSpec> nodes;
    std::vector<SegmentSpec> segments;
    LandBounds land;
};

}  // namespace velorin
