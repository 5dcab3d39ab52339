/*
 * Tests ground points against a rectangle of land, measures how far a step can go inside it, and
 * names its nearest edge in text.
 */
#include "platform/roads/land_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace velorin {

bool LandBounds::holds(GroundPoint p, float margin) const {
    return p.x >= minX + margin && p.x <= maxX - margin && p.z >= minZ + margin &&
           p.z <= maxZ - margin;
}

float LandBounds::reach(GroundPoint p, GroundPoint step, float margin) const {
    // Along one axis: how far the step goes before it meets the low or the high edge.
    const auto along = [](float from, float by, float low, float high) {
        if (by > 0) return (high - from) / by;
        if (by < 0) return (low - from) / by;
        return std::numeric_limits<float>::infinity();
    };
    // The result counts steps, not metres: from x = 90 with step.x = 4, maxX = 100 and margin 2,
    // it is (98 - 90) / 4 = 2. A zero step gives infinity; a point already past the edge it heads
    // for gives 0.
    return std::max(0.0f, std::min(along(p.x, step.x, minX + margin, maxX - margin),
                                   along(p.z, step.z, minZ + margin, maxZ - margin)));
}

std::string LandBounds::edgeNear(GroundPoint p) const {
    struct Edge {
        float away;
        const char* name;
        char axis;
        float at;
    };
    const Edge edges[] = {{p.x - minX, "west", 'x', minX},
                          {maxX - p.x, "east", 'x', maxX},
                          {p.z - minZ, "south", 'z', minZ},
                          {maxZ - p.z, "north", 'z', maxZ}};
    // Outside the land the distance past an edge is negative, so the edge overshot furthest wins;
    // on a tie the first listed does.
    const Edge& nearest = *std::min_element(
        std::begin(edges), std::end(edges), [](const Edge& a, const Edge& b) { return a.away < b.away; });
    std::ostringstream text;
    text << nearest.name << " edge (" << nearest.axis << " = " << std::round(nearest.at * 10) / 10 << " m)";
    return text.str();
}

}  // namespace velorin
