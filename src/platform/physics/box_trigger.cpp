/*
 * Describes a trigger volume to the physics world, which keeps the overlap lists stored in it.
 * Attaching registers the trigger and asks for move notices, which are passed on to the world.
 * box() works out the volume from the object's current pose each time it is called.
 */
#include "platform/physics/box_trigger.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/swept_box.h"

namespace velorin {

const ClassInfo& BoxTrigger::describe() {
    static const ClassInfo info = ClassBuilder<BoxTrigger>("boxtrigger")
                                      .field<&BoxTrigger::sizeX_>("sizeX", FieldKind::Float)
                                      .field<&BoxTrigger::sizeY_>("sizeY", FieldKind::Float)
                                      .field<&BoxTrigger::sizeZ_>("sizeZ", FieldKind::Float)
                                      .field<&BoxTrigger::centreX_>("centreX", FieldKind::Float)
                                      .field<&BoxTrigger::centreY_>("centreY", FieldKind::Float)
                                      .field<&BoxTrigger::centreZ_>("centreZ", FieldKind::Float)
                                      .field<&BoxTrigger::joined_>("joined", FieldKind::Bool)
                                      .build();
    return info;
}

BoxTrigger::BoxTrigger() = default;

BoxTrigger::~BoxTrigger() {
    if (world_) world_->removeTrigger(*this);
}

bool BoxTrigger::joins(const BoxTrigger& other) const {
    // Both boxes must be marked joined, and a box never joins itself. Two boxes on the same object
    // pass, since they share its parent.
    return joined_ && other.joined_ && &other != this && object().parent() == other.object().parent();
}

void BoxTrigger::attached() {
    world_ = &engine().service<PhysicsWorld>();
    world_->addTrigger(*this);
    object().watchMoves();
}

void BoxTrigger::worldMoved() {
    if (world_) world_->triggerMoved(*this);
}

void BoxTrigger::activeChanged() {
    // Whatever is inside when it comes back on is a new entry.
    inside_.clear();
}

OrientedBox BoxTrigger::box() const {
    const WorldPose pose = object().worldPose();
    const Quat rotation = normalised(pose.rotation);
    // Half sizes, with the sign dropped: a sizeX of -4 gives 2. A zero size stays zero.
    const Vec3 half{std::abs(sizeX_) * 0.5f, std::abs(sizeY_) * 0.5f, std::abs(sizeZ_) * 0.5f};
    // The offset turns with the object: at (10, 0, 0), turned half round about Y, a centre of (2,
    // 0, 0) puts the box at (8, 0, 0).
    return {pose.position + rotate(rotation, centre()), rotation, half};
}

}  // namespace velorin
