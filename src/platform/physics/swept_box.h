#pragma once

#include "platform/engine/math.h"

namespace velorin {

/// A box in the world: its centre, its rotation and its half extents.
struct OrientedBox {
    Vec3 centre;
    Quat rotation;
    Vec3 half;
};

/// An axis-aligned box in the world, from its lowest corner to its highest.
struct WorldBounds {
    Vec3 low;
    Vec3 high;
};

/// The axis-aligned box around `box`.
WorldBounds boundsOf(const OrientedBox& box);
/// An axis-aligned box that holds every box that sweptBoxTouches can find `moving`, on its way
/// from `from`, touching: a box touched has a part within its bounds.
WorldBounds sweptReach(Vec3 from, const OrientedBox& moving);

/// True when `moving`, carried without turning from `from` to its own centre, touches `fixed`
/// at any point of the way. The moving box is bounded by its box in `fixed`'s frame, so the
/// answer errs on the side of touching; a box that passes through never goes unseen.
bool sweptBoxTouches(const OrientedBox& fixed, Vec3 from, const OrientedBox& moving);

}  // namespace velorin
