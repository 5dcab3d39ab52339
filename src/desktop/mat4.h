#pragma once

#include <glm/mat4x4.hpp>

#include "platform/engine/math.h"

namespace velorin {

/// A 4×4 matrix of floats in OpenGL's column order (`m[column][row]`); a default one is the
/// identity.
using Mat4 = glm::mat4;

/// Transforms a point (w = 1) by `matrix`, dividing by the resulting w.
Vec3 transformPoint(const Mat4& matrix, Vec3 p);

/// Places a mesh: scales it by `size`, turns it by `rotation`, moves it to `position`.
Mat4 placement(Vec3 position, Quat rotation, Vec3 size = {1, 1, 1});

/// The view from `eye` turned by `rotation`: the eye looks along its +z with +y up and −x to
/// the right of the picture, as scene objects face.
Mat4 viewFrom(Vec3 eye, Quat rotation);

/// A perspective projection of `fovDegrees` vertical field of view onto OpenGL's clip space.
Mat4 perspective(float fovDegrees, float aspect, float near, float far);

}  // namespace velorin
