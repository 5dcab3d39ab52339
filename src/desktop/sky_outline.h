#pragma once

#include <array>
#include <vector>

namespace velorin {

/// A corner of the picture in normalised device coordinates, x and y from -1 to 1.
using PicturePoint = std::array<float, 2>;

/// The part of the picture whose view rays point at the horizon or above it, as a convex
/// outline of 0, 3, 4 or 5 corners in order. A ray through picture point (x, y) climbs by
/// `aheadY + x * rightY + y * upY`: the heights of the view's ahead, right and up vectors,
/// scaled so that they reach the picture's edges.
std::vector<PicturePoint> skyOutline(float rightY, float upY, float aheadY);

}  // namespace velorin
