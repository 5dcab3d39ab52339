/*
 * Puts a fixed box into the physics world and keeps it in step with its object. Attaching
 * registers it with PhysicsWorld and builds a Bullet body of mass 0, which Bullet treats as
 * static. A move is only reported to the world at first; follow() carries it out later.
 */
#include "platform/physics/box_collider.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/bullet_body.h"
#include "platform/physics/physics_world.h"

namespace velorin {

const ClassInfo& BoxCollider::describe() {
    static const ClassInfo info = ClassBuilder<BoxCollider>("boxcollider")
                                      .field<&BoxCollider::sizeX_>("sizeX", FieldKind::Float)
                                      .field<&BoxCollider::sizeY_>("sizeY", FieldKind::Float)
                                      .field<&BoxCollider::sizeZ_>("sizeZ", FieldKind::Float)
                                      .field<&BoxCollider::centreX_>("centreX", FieldKind::Float)
                                      .field<&BoxCollider::centreY_>("centreY", FieldKind::Float)
                                      .field<&BoxCollider::centreZ_>("centreZ", FieldKind::Float)
                                      .build();
    return info;
}

BoxCollider::BoxCollider() = default;

BoxCollider::~BoxCollider() {
    // world_ is null until attached() has run, so a collider that was never attached has nothing
    // to remove.
    if (world_) world_->removeCollider(*this);
}

void BoxCollider::attached() {
    world_ = &engine().service<PhysicsWorld>();
    world_->addCollider(*this);
    bullet_ = std::make_unique<BulletBody>(size(), 0.0f, worldTransformOf(object(), centre()));
    object().watchMoves();
}

void BoxCollider::activeChanged() {
    if (bullet_) bullet_->setInWorld(bulletWorld(*world_), active());
}

void BoxCollider::worldMoved() {
    if (world_) world_->colliderMoved(*this);
}

void BoxCollider::follow() {
    moved_ = false;
    // Only the pose is renewed here; the shape keeps the size it was built with.
    bullet_->body().setWorldTransform(worldTransformOf(object(), centre()));
    // Refreshes the bounds Bullet's broadphase searches by, so contacts are found at the new
    // place.
    if (bullet_->inWorld()) bulletWorld(*world_).updateSingleAabb(&bullet_->body());
}

}  // namespace velorin
