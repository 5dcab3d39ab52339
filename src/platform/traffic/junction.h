#pragma once

#include "platform/engine/component.h"
#include "platform/engine/class_info.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// The middle of a junction, `radius` metres round: a car that has waited at a line of the
/// junction claims it to cross and holds the claim until it is out again, so that two waiting
/// cars never go at once.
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
    /// The object of the car that holds it, or null.
    const Object* holder() const { return holder_.get(); }
    /// Claims it for `car`; false when another holds it.
    bool claim(Object& car);
    /// Gives up a claim that `car` holds.
    void release(const Object& car);

private:
    float radius_ = 8;
    ObjectRef holder_;
};

}  // namespace velorin
