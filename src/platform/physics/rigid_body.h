#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace velorin {

class BulletBody;
class PhysicsWorld;
struct OrientedBox;

/// A moving box body. Its object follows the body after every physics step; setting the
/// object's transform from game code moves the body there and keeps its velocity.
/// Linear drag scales the velocity by 1/(1 + drag·dt) each step, angular drag the spin.
class RigidBody : public ComponentClass<RigidBody> {
public:
    /// The class "rigidbody" with its fields `mass`, `drag`, `angularDrag`, `sizeX`, `sizeY`
    /// and `sizeZ` (the collision box, metres).
    static const ClassInfo& describe();

    RigidBody();
    ~RigidBody() override;

    /// Mass in kilograms.
    float mass() const { return mass_; }
    /// Sets the mass; non-positive or non-finite masses are taken as 1 kg.
    void setMass(float mass);
    /// The full size of the collision box.
    Vec3 size() const { return {sizeX_, sizeY_, sizeZ_}; }
    /// Sets the full size of the collision box.
    void setSize(Vec3 size);

    /// The linear drag, per second.
    float drag() const { return drag_; }
    /// Sets the linear drag (negative or non-finite reads as 0) and records it, on every call.
    void setDrag(float drag);
    /// The angular drag, per second.
    float angularDrag() const { return angularDrag_; }

    /// Velocity in m/s.
    Vec3 linearVelocity() const;
    /// Sets the velocity in m/s; non-finite components read as 0.
    void setLinearVelocity(Vec3 velocity);
    /// Speed in m/s, never negative.
    float speed() const { return length(linearVelocity()); }

protected:
    void attached() override;
    void activeChanged() override;

private:
    friend class PhysicsWorld;
    friend BulletBody& bulletBody(RigidBody& body);
    BulletBody& bullet();
    /// Before a step: takes a teleport of the object, and notes where the sweep starts.
    void beginStep();
    /// After a step: writes the pose to the object.
    void endStep();
    /// Scales the velocities by the drags for one step of `seconds`.
    void applyDrag(float seconds);
    /// The collision box where the body is now.
    OrientedBox box();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float sizeX_ = 1;
    float sizeY_ = 1;
    float sizeZ_ = 1;
    std::unique_ptr<BulletBody> bullet_;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t seenVersion_ = 0;
    Vec3 sweepStart_;
    // Its place in the creation order of the world's bodies and triggers.
    std::uint64_t created_ = 0;
};

}  // namespace velorin
