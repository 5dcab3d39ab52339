#pragma once

#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace velorin {

class Object;

/// A line to drive or walk along: points in the world joined by straight pieces, measured by
/// distance from its first point. A loop joins its last point back to its first and wraps
/// distances round; an open path holds its ends.
class LanePath {
public:
    /// An empty path (length 0, every point at the origin).
    LanePath() = default;
    /// The path through `points`, in order; repeated points are dropped.
    LanePath(std::span<const Vec3> points, bool loop);

    /// Its whole length, metres.
    float length() const { return length_; }
    /// True when it runs round.
    bool loop() const { return loop_; }
    /// True when it has fewer than two points.
    bool empty() const { return points_.size() < 2; }
    /// Its corner points.
    std::span<const Vec3> points() const { return points_; }
    /// The distance `along` taken into range: wrapped round a loop, held at an open path's ends.
    float wrap(float along) const;
    /// The point at distance `along`.
    Vec3 pointAt(float along) const;
    /// The unit direction of travel at distance `along` (+z on an empty path).
    Vec3 directionAt(float along) const;
    /// The distance along the path of its point nearest to `point` (on the ground plane),
    /// searching the pieces within `window` metres either side of `near` (the whole path
    /// when `window` is negative).
    float project(Vec3 point, float near = 0, float window = -1) const;
    /// How far ahead `to` lies of `from` along the direction of travel (wrapping round a loop).
    float ahead(float from, float to) const;

private:
    // The piece that holds distance `along` (already in range).
    std::size_t pieceAt(float along) const;
    float projectOnto(std::size_t piece, Vec3 point, float& distanceSquared) const;
    std::size_t pieces() const { return loop_ ? points_.size() : points_.size() - 1; }

    std::vector<Vec3> points_;
    // starts_[i] is the distance of points_[i]; one more entry holds the length.
    std::vector<float> starts_;
    float length_ = 0;
    bool loop_ = false;
};

/// The path through x, z pairs written in the frame of `object`'s parent (the world for a root
/// object), at the object's height; a last lone number is left out.
LanePath pathThroughPairs(std::span<const float> pairs, const Object& object, bool loop);

}  // namespace velorin
