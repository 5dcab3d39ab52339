#pragma once

#include <string>

#include "platform/roads/ground_point.h"

namespace velorin {

/// The land a network lies on: everything inside is ground, the edge is walled.
struct LandBounds {
    float minX = -100, maxX = 100, minZ = -100, maxZ = 100;

    /// Whether `p` lies inside, at least `margin` metres from every edge.
    bool holds(GroundPoint p, float margin = 0) const;
    /// How many times `step` can be gone from `p` before coming within `margin` of an edge
    /// (infinite for a step of no length); `p` itself is taken to be inside.
    float reach(GroundPoint p, GroundPoint step, float margin = 0) const;
    /// The edge nearest to `p` as an author reads it: "north edge (z = 1220 m)".
    std::string edgeNear(GroundPoint p) const;
};

}  // namespace velorin
