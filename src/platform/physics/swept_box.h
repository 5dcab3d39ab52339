#pragma once

#include "platform/engine/math.h"

namespace velorin {

/// A box in the world: its centre, its rotation and its half extents.
struct OrientedBox {
    Vec3 centre;
    Quat rotation;
    Vec3 half;
};

/// True when `moving`, carried without turning from `from` to its own centre, touches `fixed`
/// at any point of the way. The moving box is bounded by its box in `fixed`'s frame, so the
/// answer errs on the side of touching; a box that passes through never goes unseen.
bool sweptBoxTouches(const OrientedBox& fixed, Vec3 from, const OrientedBox& moving);

}  // namespace velorin
