#include "platform/physics/bullet_body.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"

namespace velorin {

namespace {
// Bullet cannot build a box without extent; a scene's zero size becomes a sliver.
constexpr float kMinHalfExtent = 0.005f;

btVector3 halfExtents(Vec3 size) {
    const auto half = [](float s) { return std::max(std::abs(s) * 0.5f, kMinHalfExtent); };
    return {half(size.x), half(size.y), half(size.z)};
}
}  // namespace

btTransform worldTransformOf(const Object& object, Vec3 offset) {
    const WorldPose pose = object.worldPose();
    const Quat rotation = normalised(pose.rotation);
    const Vec3 position = pose.position + rotate(rotation, offset);
    return btTransform(toBullet(rotation), toBullet(position));
}

BulletBody::BulletBody(Vec3 size, float mass, const btTransform& transform)
    : shape_(std::make_unique<btBoxShape>(halfExtents(size))),
      body_(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape_.get())),
      mass_(mass) {
    body_.setWorldTransform(transform);
    updateMassProps();
}

BulletBody::~BulletBody() {
    if (world_) world_->removeRigidBody(&body_);
}

void BulletBody::setSize(Vec3 size) {
    reenter([&] {
        auto shape = std::make_unique<btBoxShape>(halfExtents(size));
        body_.setCollisionShape(shape.get());
        shape_ = std::move(shape);
    });
}

void BulletBody::setMass(float mass) {
    reenter([&] { mass_ = mass; });
}

template <class Change>
void BulletBody::reenter(Change change) {
    // The world files a body by shape and by static or dynamic when it is added.
    btDiscreteDynamicsWorld* world = world_;
    if (world) setInWorld(*world, false);
    change();
    updateMassProps();
    if (world) setInWorld(*world, true);
}

void BulletBody::updateMassProps() {
    const float mass = std::isfinite(mass_) ? std::max(mass_, 0.0f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape_->calculateLocalInertia(mass, inertia);
    body_.setMassProps(mass, inertia);
    body_.updateInertiaTensor();
    if (mass > 0) {
        // Drag is ours, applied per step; sleeping would freeze a body the game still moves.
        body_.setDamping(0, 0);
        body_.setActivationState(DISABLE_DEACTIVATION);
    }
}

void BulletBody::setInWorld(btDiscreteDynamicsWorld& world, bool inWorld) {
    if (inWorld == (world_ != nullptr)) return;
    if (inWorld) {
        world.addRigidBody(&body_);
        world_ = &world;
    } else {
        world_->removeRigidBody(&body_);
        world_ = nullptr;
    }
}

}  // namespace velorin
