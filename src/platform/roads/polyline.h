#pragma once

#include <span>
#include <vector>

#include "platform/roads/ground_point.h"

namespace velorin {

/// A path on the ground: points in order with the distance along the path at each, so that
/// a mover can ask where it is after so many metres.
class Polyline {
public:
    /// Where a point lies against the path.
    struct Projection {
        /// Metres along the path to the nearest point on it.
        float along = 0;
        /// Signed sideways distance from the nearest span's line, positive on the right of the
        /// path's direction.
        float offset = 0;
        /// Straight distance to the nearest point on the path.
        float distance = 0;
    };

    Polyline() = default;
    /// The path through `points`; repeated neighbours are dropped.
    explicit Polyline(std::vector<GroundPoint> points);

    /// The points in order.
    std::span<const GroundPoint> points() const { return points_; }
    /// Metres along the path at each point.
    std::span<const float> distances() const { return distances_; }
    /// The whole length in metres; 0 for a path of fewer than two points.
    float length() const { return distances_.empty() ? 0 : distances_.back(); }
    /// True when the path has no point.
    bool empty() const { return points_.empty(); }
    /// The point `along` metres from the start, clamped to the path.
    GroundPoint pointAt(float along) const;
    /// The unit direction of travel at `along` metres.
    GroundPoint directionAt(float along) const;
    /// The nearest point on the path to `p`.
    Projection project(GroundPoint p) const;
    /// The path moved sideways by `right` metres (negative to the left), each corner
    /// mitred so that a constant-width band stays constant.
    Polyline offset(float right) const;
    /// The part from `from` to `to` metres (clamped; empty when `to` <= `from`).
    Polyline section(float from, float to) const;
    /// The same points backwards.
    Polyline reversed() const;
    /// Continues the path with `more`, whose first point should be this path's last.
    void append(const Polyline& more);

private:
    std::size_t spanAt(float along) const;
    void add(GroundPoint p);

    std::vector<GroundPoint> points_;
    std::vector<float> distances_;
};

}  // namespace velorin
