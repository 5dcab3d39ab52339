/*
 * Builds and combines the 4×4 transforms that carry points from an object's own space through the
 * eye's to OpenGL clip space. Matrices are stored column by column and act on column vectors, so
 * in a product the right-hand matrix applies first: perspective * view * placement.
 */
#include "desktop/mat4.h"

#include <cmath>

namespace velorin {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 product;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
            // Row 0 of column 3 lands in m[12], where placement puts position.x.
            product.m[column * 4 + row] = sum;
        }
    return product;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // With w at 0 there is no finite point to divide out, so the undivided coordinates are
    // returned.
    return w != 0 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

// Scales, then rotates, then moves: with no rotation, size.x 2 and position.x 5, local x 1 becomes
// 7.
Mat4 placement(Vec3 position, Quat rotation, Vec3 size) {
    const Vec3 x = rotate(rotation, {1, 0, 0}) * size.x;
    const Vec3 y = rotate(rotation, {0, 1, 0}) * size.y;
    const Vec3 z = rotate(rotation, {0, 0, 1}) * size.z;
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y,
             position.z, 1}};
}

Mat4 viewFrom(Vec3 eye, Quat rotation) {
    // Rows right, up and backwards: OpenGL's eye looks down its -z. Scene space is
    // right-handed, so an object facing +z has its right towards -x.
    const Vec3 r = rotate(rotation, {-1, 0, 0});
    const Vec3 u = rotate(rotation, {0, 1, 0});
    // Without rotation, a point 5 ahead of the eye on +z gets view z -5.
    const Vec3 b = rotate(rotation, {0, 0, -1});
    return {{r.x, u.x, b.x, 0, r.y, u.y, b.y, 0, r.z, u.z, b.z, 0, -dot(r, eye), -dot(u, eye),
             -dot(b, eye), 1}};
}

Mat4 perspective(float fovDegrees, float aspect, float near, float far) {
    // Dividing by 360 converts degrees to radians and halves the vertical angle: 90 degrees gives
    // f = 1.
    const float f = 1.0f / std::tan(fovDegrees * 3.14159265358979f / 360.0f);
    Mat4 p;
    // Maps the near plane to depth -1 and the far one to 1: with near 1 and far 3, z = -3 gives (6
    // - 3) / 3 = 1.
    p.m = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + near) / (near - far), -1,
           0, 0, 2 * far * near / (near - far), 0};
    return p;
}

}  // namespace velorin
