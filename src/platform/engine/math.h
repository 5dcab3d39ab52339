#pragma once

#include <algorithm>
#include <cmath>

namespace velorin {

/// A point or direction in metres; y is up.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
};

/// Dot product.
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// Cross product.
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Euclidean length.
inline float length(Vec3 v) { return std::sqrt(dot(v, v)); }

/// An angle in radians brought into −π..π (the turn from one heading to another).
inline float wrapRadians(float radians) {
    constexpr float kPi = 3.14159265358979f;
    return std::isfinite(radians) ? std::remainder(radians, 2 * kPi) : 0.0f;
}

/// `value` brought into 0..1 (a slider position, a volume); NaN reads as 0.
inline float clampUnit(float value) {
    // Written so that NaN fails the first comparison and lands on 0.
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

/// A rotation as a unit quaternion.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
                a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
    }
    friend bool operator==(Quat, Quat) = default;
};

/// The inverse of a unit quaternion.
inline Quat inverse(Quat q) { return {q.w, -q.x, -q.y, -q.z}; }

/// Rotates a vector by a unit quaternion.
inline Vec3 rotate(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

/// A rotation of `degrees` about a unit axis.
inline Quat axisAngle(Vec3 axis, float degrees) {
    const float half = degrees * 3.14159265358979f / 360.0f;
    const float s = std::sin(half);
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

/// A rotation from Euler angles in degrees, applied about z, then x, then y.
inline Quat fromEuler(Vec3 degrees) {
    return axisAngle({0, 1, 0}, degrees.y) * axisAngle({1, 0, 0}, degrees.x) *
           axisAngle({0, 0, 1}, degrees.z);
}

/// The y angle in degrees, in (-180, 180], of a rotation taken apart as fromEuler builds it
/// (x within -90..90); when the rotation points straight up or down, z is taken as 0.
inline float yawDegrees(Quat q) {
    constexpr float kDegreesPerRadian = 180.0f / 3.14159265358979f;
    const Vec3 forward = rotate(q, {0, 0, 1});
    if (forward.x * forward.x + forward.z * forward.z > 1e-10f)
        return std::atan2(forward.x, forward.z) * kDegreesPerRadian;
    const Vec3 right = rotate(q, {1, 0, 0});
    return std::atan2(-right.z, right.x) * kDegreesPerRadian;
}

/// Renormalises a quaternion that drifted through repeated products.
inline Quat normalised(Quat q) {
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    return n > 0 ? Quat{q.w / n, q.x / n, q.y / n, q.z / n} : Quat{};
}

}  // namespace velorin
