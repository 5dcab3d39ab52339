/*
 * Places x, z pairs in the world by the parent's position and rotation alone, then drops the
 * height, so a caller that needs one must keep it itself.
 */
#include "platform/traffic/path_through_pairs.h"

#include <vector>

#include "platform/engine/object.h"

namespace velorin {

Polyline pathThroughPairs(std::span<const float> pairs, const Object& object, bool loop) {
    const Object* frame = object.parent();
    const Vec3 origin = frame ? frame->worldPosition() : Vec3{};
    const Quat rotation = frame ? frame->worldRotation() : Quat{};
    std::vector<GroundPoint> points;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        points.push_back(groundOf(origin + rotate(rotation, {pairs[i], 0, pairs[i + 1]})));
    return Polyline(std::move(points), loop);
}

}  // namespace velorin
