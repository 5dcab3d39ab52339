#pragma once

#include <cmath>

#include "platform/engine/math.h"

namespace velorin {

/// A point or direction on the ground plane, in metres: world x and z.
struct GroundPoint {
    float x = 0, z = 0;

    friend GroundPoint operator+(GroundPoint a, GroundPoint b) { return {a.x + b.x, a.z + b.z}; }
    friend GroundPoint operator-(GroundPoint a, GroundPoint b) { return {a.x - b.x, a.z - b.z}; }
    friend GroundPoint operator*(GroundPoint a, float s) { return {a.x * s, a.z * s}; }
    friend bool operator==(GroundPoint, GroundPoint) = default;
};

/// Dot product.
inline float dot(GroundPoint a, GroundPoint b) { return a.x * b.x + a.z * b.z; }
/// Euclidean length.
inline float length(GroundPoint v) { return std::sqrt(dot(v, v)); }
/// Distance between two points.
inline float distance(GroundPoint a, GroundPoint b) { return length(a - b); }
/// The direction of `v`, or +z for a zero vector.
inline GroundPoint direction(GroundPoint v) {
    const float n = length(v);
    return n > 1e-6f ? v * (1 / n) : GroundPoint{0, 1};
}
/// The driver's right of heading `d` (y is up, so heading +z has its right at −x).
inline GroundPoint rightOf(GroundPoint d) { return {-d.z, d.x}; }
/// The driver's left of heading `d`.
inline GroundPoint leftOf(GroundPoint d) { return {d.z, -d.x}; }
/// Heading `d` turned left by `radians`.
inline GroundPoint turnedLeft(GroundPoint d, float radians) {
    return d * std::cos(radians) + leftOf(d) * std::sin(radians);
}
/// Signed angle in radians from heading `a` to heading `b`, positive to the left.
inline float leftTurn(GroundPoint a, GroundPoint b) {
    return std::atan2(dot(b, leftOf(a)), dot(b, a));
}
/// The bearing of `v` as the ground's polar angle, atan2(z, x).
inline float bearing(GroundPoint v) { return std::atan2(v.z, v.x); }
/// The point on the ground under `v`.
inline GroundPoint groundOf(Vec3 v) { return {v.x, v.z}; }
/// The world point `y` metres above `p`.
inline Vec3 atHeight(GroundPoint p, float y = 0) { return {p.x, y, p.z}; }

}  // namespace velorin
