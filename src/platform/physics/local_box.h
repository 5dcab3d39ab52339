#pragma once

#include "platform/engine/math.h"

namespace velorin {

/// The box of a static collider or a trigger as a scene sets it: a full size and a centre
/// offset, both in the object's own axes. The six numbers are the scene-bound fields of the
/// component that derives from it.
class LocalBox {
public:
    /// The full size of the box.
    Vec3 size() const { return {sizeX_, sizeY_, sizeZ_}; }
    /// The box centre's offset from the object.
    Vec3 centre() const { return {centreX_, centreY_, centreZ_}; }

protected:
    float sizeX_ = 1;
    float sizeY_ = 1;
    float sizeZ_ = 1;
    float centreX_ = 0;
    float centreY_ = 0;
    float centreZ_ = 0;
};

}  // namespace velorin
