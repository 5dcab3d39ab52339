#pragma once

// Back room of the vehicle package: the Bullet raycast vehicle behind CarChassis.

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/vehicle/car_chassis.h"

namespace velorin {

class BulletBody;
class PhysicsWorld;

/// Casts the suspension rays of one car: exact against boxes of any size, and blind to the
/// car's own body.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btDiscreteDynamicsWorld& world, const btRigidBody& chassis)
        : world_(&world), chassis_(&chassis) {}
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    btDiscreteDynamicsWorld* world_;
    const btRigidBody* chassis_;
};

/// The dimensions and forces of a car, in SI units, already made safe.
struct CarSetup {
    float topSpeed;  ///< m/s
    float engineForce;
    float brakeForce;
    float handBrakeForce;
    float maxSteerRadians;
    float wheelRadius;
    float track;
    float wheelbase;
    float wheelHeight;
    float suspensionRest;
    float suspensionStiffness;
    float suspensionDamping;
    float grip;
};

/// Four wheels on suspension rays under a Bullet body, taking part in a physics world's steps
/// while it is in it.
class RaycastCar {
public:
    RaycastCar(PhysicsWorld& world, BulletBody& chassis, const CarSetup& setup);
    RaycastCar(const RaycastCar&) = delete;
    RaycastCar& operator=(const RaycastCar&) = delete;
    ~RaycastCar();

    /// Adds the car to its world or takes it out.
    void setInWorld(bool inWorld);
    /// Sets wheel forces, brakes and steering for `command` at `forwardSpeed` m/s.
    void drive(const DriveCommand& command, float forwardSpeed);
    /// The front wheels' angle at full steering, radians, at `forwardSpeed` m/s.
    float steeringLock(float forwardSpeed) const;
    /// The front wheels' steering angle of the last drive, radians; positive turns them left.
    float steering() const { return steering_; }
    /// Whether the last drive braked a car rolling forward (rather than reversing it).
    bool braking() const { return braking_; }

private:
    static constexpr int kFrontLeft = 0;
    static constexpr int kFrontRight = 1;
    static constexpr int kRearLeft = 2;
    static constexpr int kRearRight = 3;
    void addWheels();

    PhysicsWorld* world_;
    btRigidBody* chassis_;
    CarSetup setup_;
    btRaycastVehicle::btVehicleTuning tuning_;
    WheelRaycaster raycaster_;
    btRaycastVehicle vehicle_;
    bool inWorld_ = false;
    float steering_ = 0;
    bool braking_ = false;
};

}  // namespace velorin
