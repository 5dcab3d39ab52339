#pragma once

#include <span>
#include <vector>

#include "platform/roads/ground_point.h"

namespace velorin {

/// A line on the ground to lay a road along, or to drive or walk: points in order joined by
/// straight pieces, measured by distance from its first point. A loop joins its last point
/// back to its first and wraps distances round; an open line holds its ends.
class Polyline {
public:
    /// Where a point lies against the line.
    struct Projection {
        /// Metres along the line to the nearest point on it.
        float along = 0;
        /// Signed sideways distance from the nearest piece's line, positive on the right of the
        /// line's direction.
        float offset = 0;
        /// Straight distance to the nearest point on the line.
        float distance = 0;
    };

    /// An empty line (length 0, every point at the origin).
    Polyline() = default;
    /// The line through `points`, in order; repeated neighbours are dropped, and so is a
    /// loop's last point where it repeats its first.
    explicit Polyline(std::vector<GroundPoint> points, bool loop = false);

    /// The points in order.
    std::span<const GroundPoint> points() const { return points_; }
    /// Metres along the line at each point.
    std::span<const float> distances() const { return distances_; }
    /// The whole length in metres, a loop's closing piece included; 0 for fewer than two points.
    float length() const { return length_; }
    /// True when it runs round.
    bool loop() const { return loop_; }
    /// True when it has fewer than two points: no length and no direction.
    bool empty() const { return points_.size() < 2; }
    /// The distance `along` taken into range: wrapped round a loop, held at an open line's ends.
    float wrap(float along) const;
    /// The point at distance `along`.
    GroundPoint pointAt(float along) const;
    /// The unit direction of travel at distance `along` (+z on an empty line).
    GroundPoint directionAt(float along) const;
    /// The nearest point on the line to `p`, searching the pieces within `window` metres either
    /// side of `near` (the whole line when `window` is negative).
    Projection project(GroundPoint p, float near = 0, float window = -1) const;
    /// How far ahead `to` lies of `from` along the direction of travel (wrapping round a loop).
    float ahead(float from, float to) const;
    /// The open line moved sideways by `right` metres (negative to the left), each corner
    /// mitred so that a constant-width band stays constant.
    Polyline offset(float right) const;
    /// The part of an open line from `from` to `to` metres (clamped; empty when `to` <= `from`).
    Polyline section(float from, float to) const;
    /// The same points backwards.
    Polyline reversed() const;
    /// Continues an open line with `more`, whose first point should be this line's last.
    void append(const Polyline& more);

private:
    // The piece that holds distance `along` (already in range).
    std::size_t pieceAt(float along) const;
    GroundPoint pieceEnd(std::size_t piece) const { return points_[(piece + 1) % points_.size()]; }
    float pieceStart(std::size_t piece) const { return distances_[piece]; }
    float pieceFinish(std::size_t piece) const;
    std::size_t pieces() const;
    void add(GroundPoint p);

    std::vector<GroundPoint> points_;
    std::vector<float> distances_;
    float length_ = 0;
    bool loop_ = false;
};

}  // namespace velorin
