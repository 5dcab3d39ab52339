/*
 * Tests points against a flat circle round the object's current position, so the junction moves
 * with its object.
 */
#include "platform/traffic/junction.h"

#include "platform/engine/object.h"

namespace velorin {

const ClassInfo& Junction::describe() {
    static const ClassInfo info = ClassBuilder<Junction>("junction")
                                      .field<&Junction::radius_>("radius", FieldKind::Float)
                                      .build();
    return info;
}

bool Junction::covers(Vec3 point) const {
    Vec3 off = point - centre();
    off.y = 0;
    // Comparing squares needs no root; the edge itself counts as inside.
    return dot(off, off) <= radius_ * radius_;
}

}  // namespace velorin
