#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/roads/polyline.h"
#include "platform/roads/road_layout.h"

namespace velorin {

/// One lane of one segment in one direction of travel.
struct LaneId {
    int segment = -1;
    /// True for the lanes running from the segment's first node to its second.
    bool forward = true;
    /// 0 is the lane beside the centre line, 1 the one outside it.
    int lane = 0;

    friend bool operator==(const LaneId&, const LaneId&) = default;
};

/// Where a point lies against the nearest lane.
struct LanePosition {
    LaneId lane;
    /// Metres along the lane's centre line, in its direction of travel.
    float along = 0;
    /// Sideways metres from the lane's centre, positive to the right of travel.
    float offset = 0;
    /// Straight distance to the lane's centre line.
    float distance = 0;
};

/// One leg of a route: a segment driven in one direction.
struct RouteStep {
    int segment = -1;
    bool forward = true;

    friend bool operator==(const RouteStep&, const RouteStep&) = default;
};

/// A way through the network from one node to another.
struct Route {
    /// The legs in order.
    std::vector<RouteStep> steps;
    /// The nodes passed, from the first to the last (one more than the steps).
    std::vector<int> nodes;
    /// Metres along the lane centres and through the junctions.
    float length = 0;
};

/// A road network with its geometry worked out: every segment's curve, where junctions cut it,
/// its lanes, the paths through junctions, and the queries movers need. A plain value, built
/// from a layout and independent of any engine.
class RoadNetwork {
public:
    /// Works out the geometry of `layout`. A faulty layout still builds (see checkNetwork).
    explicit RoadNetwork(RoadLayout layout);

    /// The layout as written.
    const RoadLayout& layout() const { return layout_; }
    /// The node called `name`, or -1.
    int findNode(std::string_view name) const;
    /// The segment called `name`, or -1.
    int findSegment(std::string_view name) const;

    /// A segment's centre curve from its first node to its second, as authored.
    const Polyline& curve(int segment) const { return segments_[index(segment)].curve; }
    /// The stretch of the curve, in metres from the first node, that is plain road; the rest
    /// lies inside the junctions at its ends.
    std::pair<float, float> roadSpan(int segment) const { return segments_[index(segment)].span; }
    /// Half the carriageway's width in metres.
    float halfWidth(int segment) const;
    /// Metres each arm of `node` is cut back from the node.
    float clearance(int node) const { return nodes_[index(node)].clearance; }
    /// The segments meeting at `node`, anticlockwise from above by their bearing.
    const std::vector<int>& arms(int node) const { return nodes_[index(node)].arms; }
    /// The heading of `segment` leaving `node`.
    GroundPoint armDirection(int node, int segment) const;
    /// The node a step arrives at.
    int endNode(RouteStep step) const;
    /// The node a step leaves.
    int startNode(RouteStep step) const;

    /// The centre line of a lane in its direction of travel, from junction to junction.
    Polyline laneCentre(LaneId lane) const;
    /// Sideways metres from the segment's centre line to the centre of `lane`, on the right
    /// of travel.
    float laneOffset(int segment, int lane) const;
    /// Metres from `p` to the nearest road surface (carriageways and junctions); 0 on one.
    float offRoad(GroundPoint p) const;
    /// The lane nearest to `p`, or none in a network without segments.
    std::optional<LanePosition> nearestLane(GroundPoint p) const;
    /// The path through `node` from the end of lane `in` to the start of lane `out`; empty
    /// when the two do not meet there.
    Polyline connector(int node, LaneId in, LaneId out) const;
    /// Whether a route may go on from `in` to `out` at the node between them.
    bool turnAllowed(RouteStep in, RouteStep out) const;
    /// Metres along `lane` from its start to the line where it stops: a stop or give-way line
    /// on its side, or the stop line of a junction that has them; none when it has none.
    std::optional<float> stopAt(LaneId lane) const;

    /// The shortest route from node `from` to node `to` obeying the turns allowed, or none.
    std::optional<Route> route(int from, int to) const;
    /// The centre line driven along `route` in lane `lane` (outer lanes where a segment has
    /// them), junction paths included: one continuous path.
    Polyline routeLine(const Route& route, int lane = 0) const;

private:
    struct NodeGeometry {
        std::vector<int> arms;
        float clearance = 0;
    };
    struct SegmentGeometry {
        Polyline curve;
        std::pair<float, float> span;
        Polyline road;
        // The road's footprint on the ground, for quick rejection.
        GroundPoint low, high;
    };
    static std::size_t index(int i) { return static_cast<std::size_t>(i); }
    bool validNode(int node) const { return node >= 0 && index(node) < layout_.nodes.size(); }
    void buildCurves();
    void buildJunctions();
    float clearanceOf(int node) const;
    Polyline loopConnector(int node, GroundPoint entry, GroundPoint exit, float radius) const;
    bool uTurnPossible(int node) const;
    int laneOf(int segment, int lane) const;

    RoadLayout layout_;
    std::vector<NodeGeometry> nodes_;
    std::vector<SegmentGeometry> segments_;
};

}  // namespace velorin
