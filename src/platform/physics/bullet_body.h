#pragma once

// Back room of the physics package: Bullet types for the sources of the physics-backed rooms
// (physics, vehicle, traffic). No public header includes this file.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/engine/math.h"

namespace velorin {

class Object;

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion toBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
            static_cast<float>(q.z())};
}

/// The world transform of a scene object, moved by a local offset.
btTransform worldTransformOf(const Object& object, Vec3 offset = {});

/// A Bullet box body: static when its mass is 0. The body stays at one address for its whole
/// life, so vehicles and constraints may hold on to it while its size or mass change.
class BulletBody {
public:
    BulletBody(Vec3 size, float mass, const btTransform& transform);
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;
    ~BulletBody();

    /// The Bullet body.
    btRigidBody& body() { return body_; }
    /// Changes the box's full size; a body in a world is re-entered so its bounds follow.
    void setSize(Vec3 size);
    /// Changes the mass (0 makes it static).
    void setMass(float mass);
    /// Adds the body to `world` or takes it out.
    void setInWorld(btDiscreteDynamicsWorld& world, bool inWorld);
    /// True while the body is in a world.
    bool inWorld() const { return world_ != nullptr; }

private:
    void updateMassProps();
    template <class Change>
    void reenter(Change change);

    std::unique_ptr<btBoxShape> shape_;
    btRigidBody body_;
    float mass_;
    btDiscreteDynamicsWorld* world_ = nullptr;
};

class PhysicsWorld;
class RigidBody;

/// The Bullet world behind a physics world.
btDiscreteDynamicsWorld& bulletWorld(PhysicsWorld& world);
/// Runs `action` at the start of every step, after drag and before integration, so that the
/// impulses it gives (a car's suspension, say) are part of the same step's velocities.
void addPreStepAction(PhysicsWorld& world, btActionInterface& action);
/// Stops running `action`.
void removePreStepAction(PhysicsWorld& world, btActionInterface& action);
/// The Bullet body behind a rigid body, made on first use.
BulletBody& bulletBody(RigidBody& body);

}  // namespace velorin
