#pragma once

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace velorin {

/// A point or direction in metres; y is up. A default one is the origin.
using Vec3 = glm::vec3;

/// A rotation as a unit quaternion, written {w, x, y, z}. A default one turns nothing.
using Quat = glm::quat;

using glm::cross;
using glm::dot;
using glm::length;

/// An angle in radians brought into −π..π (the turn from one heading to another).
inline float wrapRadians(float radians) {
    return std::isfinite(radians) ? std::remainder(radians, glm::two_pi<float>()) : 0.0f;
}

/// `value` brought into 0..1 (a slider position, a volume); NaN reads as 0.
inline float clampUnit(float value) {
    // Written so that NaN fails the first comparison and lands on 0.
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

/// The inverse of a unit quaternion.
inline Quat inverse(Quat q) { return glm::conjugate(q); }

/// Rotates a vector by a unit quaternion.
inline Vec3 rotate(Quat q, Vec3 v) { return q * v; }

/// A rotation of `degrees` about a unit axis.
inline Quat axisAngle(Vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }

/// A rotation from Euler angles in degrees, applied about z, then x, then y.
inline Quat fromEuler(Vec3 degrees) {
    return axisAngle({0, 1, 0}, degrees.y) * axisAngle({1, 0, 0}, degrees.x) *
           axisAngle({0, 0, 1}, degrees.z);
}

/// The y angle in degrees, in (-180, 180], of a rotation taken apart as fromEuler builds it
/// (x within -90..90); when the rotation points straight up or down, z is taken as 0.
inline float yawDegrees(Quat q) {
    const Vec3 forward = rotate(q, {0, 0, 1});
    if (forward.x * forward.x + forward.z * forward.z > 1e-10f)
        return glm::degrees(std::atan2(forward.x, forward.z));
    const Vec3 right = rotate(q, {1, 0, 0});
    return glm::degrees(std::atan2(-right.z, right.x));
}

/// Renormalises a quaternion that drifted through repeated products; a zero or NaN one turns
/// nothing.
inline Quat normalised(Quat q) {
    const float n = glm::length(q);
    return n > 0 ? q / n : Quat{};
}

}  // namespace velorin
