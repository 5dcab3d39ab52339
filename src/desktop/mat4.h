#pragma once

#include <array>

#include "platform/engine/math.h"

namespace velorin {

/// A 4×4 matrix of floats in OpenGL's column order (element [column * 4 + row]).
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// The element at `row`, `column`.
    float at(int row, int column) const { return m[column * 4 + row]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    /// Transforms a point (w = 1), dividing by the resulting w.
    Vec3 transformPoint(Vec3 p) const;
};

/// Places a mesh: scales it by `size`, turns it by `rotation`, moves it to `position`.
Mat4 placement(Vec3 position, Quat rotation, Vec3 size = {1, 1, 1});

/// The view from `eye` turned by `rotation`: the eye looks along its +z with +y up and −x to
/// the right of the picture, as scene objects face.
Mat4 viewFrom(Vec3 eye, Quat rotation);

/// A perspective projection of `fovDegrees` vertical field of view.
Mat4 perspective(float fovDegrees, float aspect, float near, float far);

}  // namespace velorin
