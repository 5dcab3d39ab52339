#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/common/result.h"
#include "platform/roads/road_network.h"

namespace velorin {

/// A line across an approach where a driver may have to wait, as the network marks it.
struct RouteStop {
    enum class Kind {
        Stop,     ///< a stop line: stop dead, then go when the junction is clear
        GiveWay,  ///< a give-way line: go when the junction is clear
        Signal,   ///< a signalled junction's line: wait while the signal is not green
    };
    /// Metres along the route's line.
    float along = 0;
    /// The node it guards.
    int node = -1;
    Kind kind = Kind::GiveWay;
    /// The middle of that node and how far round it traffic is in the junction, metres.
    Vec3 middle;
    float radius = 0;
};

/// Where a route turns: at the mouth of a node, the way it goes on.
struct RouteTurn {
    enum class Way { Left, Right, Straight, UTurn };
    /// Metres along the route's line where the car enters the node.
    float along = 0;
    /// The node.
    int node = -1;
    Way way = Way::Straight;
};

/// From `along` metres on, the route's speed limit is `kmh` (a segment's limit or a sign's).
struct RouteLimit {
    float along = 0;
    float kmh = 50;
};

/// A stretch of the route's line where the road has a double centre line.
struct RouteStretch {
    float from = 0;
    float to = 0;
};

/// A drive through a road network by way of named nodes, worked out once: the route, the line
/// to drive in the chosen lane, and the lines and turns along it in order.
struct RoutePlan {
    Route route;
    Polyline line;
    std::vector<RouteStop> stops;
    std::vector<RouteTurn> turns;
    /// In order along the line.
    std::vector<RouteLimit> limits;
    std::vector<RouteStretch> doubleLines;

    /// The speed limit at `along` metres, km/h.
    float limitAt(float along) const;
    /// True when the road at `along` has a double centre line.
    bool doubleLineAt(float along) const;
};

/// Plans the drive through `nodes` (node names, in order) in lane `lane` (0 beside the centre
/// line). When the last node is the first, the line runs round. The error names a node that is
/// not in the network or a pair with no way between them.
Result<RoutePlan> planRoute(const RoadNetwork& network, std::span<const std::string> nodes,
                            int lane);

}  // namespace velorin
