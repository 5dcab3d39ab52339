#pragma once

#include <span>

#include "platform/roads/polyline.h"

namespace velorin {

class Object;

/// The line through x, z pairs written in the frame of `object`'s parent (the world for a root
/// object); a last lone number is left out.
Polyline pathThroughPairs(std::span<const float> pairs, const Object& object, bool loop);

}  // namespace velorin
