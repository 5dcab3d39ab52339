#include "platform/physics/swept_box.h"

#include <algorithm>
#include <cmath>

namespace velorin {

namespace {

Vec3 absolute(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

// Half extents, in the axes of `frame`, of the box that bounds `box` turned by `frame`'s inverse.
Vec3 boundsIn(Quat frame, const OrientedBox& box) {
    const Quat relative = inverse(frame) * box.rotation;
    return absolute(rotate(relative, {1, 0, 0})) * box.half.x +
           absolute(rotate(relative, {0, 1, 0})) * box.half.y +
           absolute(rotate(relative, {0, 0, 1})) * box.half.z;
}

// Clips the part [enter, leave] of a segment start + t * delta against one slab |x| <= extent.
bool clipSlab(float start, float delta, float extent, float& enter, float& leave) {
    if (delta == 0) return std::abs(start) <= extent;
    float t0 = (-extent - start) / delta;
    float t1 = (extent - start) / delta;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    return enter <= leave;
}

}  // namespace

WorldBounds boundsOf(const OrientedBox& box) {
    const Vec3 reach = boundsIn(Quat{}, box);
    return {box.centre - reach, box.centre + reach};
}

WorldBounds sweptReach(Vec3 from, const OrientedBox& moving) {
    // However a fixed box is turned, the moving box's bound in its axes reaches at most the
    // half diagonal on each of them, which is at most √3 half diagonals along a world axis;
    // the margin covers rounding.
    const float diagonal = length(moving.half);
    const float reach = diagonal * 1.7321f * 1.001f + 1e-3f;
    const Vec3 end = moving.centre;
    return {Vec3{std::min(from.x, end.x) - reach, std::min(from.y, end.y) - reach,
                 std::min(from.z, end.z) - reach},
            Vec3{std::max(from.x, end.x) + reach, std::max(from.y, end.y) + reach,
                 std::max(from.z, end.z) + reach}};
}

bool sweptBoxTouches(const OrientedBox& fixed, Vec3 from, const OrientedBox& moving) {
    const Quat toLocal = inverse(fixed.rotation);
    const Vec3 start = rotate(toLocal, from - fixed.centre);
    const Vec3 delta = rotate(toLocal, moving.centre - fixed.centre) - start;
    const Vec3 reach = fixed.half + boundsIn(fixed.rotation, moving);
    float enter = 0;
    float leave = 1;
    return clipSlab(start.x, delta.x, reach.x, enter, leave) &&
           clipSlab(start.y, delta.y, reach.y, enter, leave) &&
           clipSlab(start.z, delta.z, reach.z, enter, leave);
}

}  // namespace velorin
