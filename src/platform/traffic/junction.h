#pragma once

#include "platform/engine/component.h"
#include "platform/engine/class_info.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// The middle of a junction, `radius` metres round, for the stop lines that lead into it: a
/// car waiting at one goes only when no other car is inside and none has claimed it.
class Junction : public ComponentClass<Junction> {
public:
    /// The class "junction" with its field `radius` (metres).
    static const ClassInfo& describe();

    /// The middle of the junction.
    Vec3 centre() const { return object().worldPosition(); }
    /// Metres from the middle to its edge.
    float radius() const { return radius_; }
    /// True when `point` is inside it, on the ground plane.
    bool covers(Vec3 point) const;
private:
    float radius_ = 8;
};

}  // namespace velorin
