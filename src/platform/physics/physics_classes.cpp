/*
 * Adds the three physics component types to the given registry: bodies first, then static boxes,
 * then triggers.
 */
#include "platform/physics/physics_classes.h"

#include "platform/engine/class_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_trigger.h"
#include "platform/physics/rigid_body.h"

namespace velorin {

void registerPhysicsClasses(ClassRegistry& registry) {
    registry.add<RigidBody>();
    registry.add<BoxCollider>();
    registry.add<BoxTrigger>();
}

}  // namespace velorin
