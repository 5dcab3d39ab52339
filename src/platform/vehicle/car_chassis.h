#pragma once

#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/math.h"
#include "platform/vehicle/car_motion.h"

namespace velorin {

class RaycastCar;
class RigidBody;

/// What a driver asks of a car for the coming physics steps, each part already in range.
struct DriveCommand {
    float throttle = 0;   ///< 0..1
    float brake = 0;      ///< 0..1: brakes while rolling forward, otherwise reverses
    float handBrake = 0;  ///< 0..1: locks the rear wheels
    float steer = 0;      ///< −1 (left) .. 1 (right)
};

/// A four-wheeled car on its object's rigid body: wheels on suspension rays, a rear-wheel
/// drive with a top speed, brakes, a hand brake and speed-sensitive steering. The car faces
/// its object's +z, with +y up and its right towards −x. Packages derive their car components
/// from it (the player's vehicle, traffic) and declare its fields with `describeChassis`.
class CarChassis : public Behaviour, public CarMotion {
public:
    ~CarChassis() override;

    /// The chassis body; a car-sized 1200 kg body is added to the object when it has none.
    RigidBody& body();
    /// Speed along the car's forward axis, m/s; negative while reversing.
    float forwardSpeed() const override;
    /// The object's forward direction in the world.
    Vec3 forward() const;
    /// The top speed, km/h.
    float topSpeedKmh() const { return topSpeed_; }
    /// The front wheels' angle at full steering now, radians (it narrows with speed).
    float steeringLock();
    /// Front to rear axle, metres.
    float wheelbase() const { return wheelbase_; }
    /// The front wheels' steering angle now, radians about the car's up axis; positive turns
    /// them towards the car's left (+x). 0 before the first drive.
    float steering() const override;
    /// Whether the foot brake is slowing the car as it rolls forward (the brake lamps' cue).
    bool braking() const override;

protected:
    CarChassis();
    /// Declares the chassis fields: `topSpeed` (km/h), `engineForce`, `brakeForce`,
    /// `handBrakeForce` (newtons), `maxSteer` (degrees), `wheelRadius`, `track`, `wheelbase`,
    /// `wheelHeight` (metres, from the body's centre), `suspensionRest` (metres),
    /// `suspensionStiffness`, `suspensionDamping` and `grip`.
    template <class T>
    static ClassBuilder<T>& describeChassis(ClassBuilder<T>& builder);
    /// Applies `command` from now on, until the next call.
    void drive(const DriveCommand& command);

private:
    void onEnable() final;
    void onDisable() final;
    RaycastCar& car();

    float topSpeed_ = 120;
    float engineForce_ = 5000;
    float brakeForce_ = 10000;
    float handBrakeForce_ = 8000;
    float maxSteer_ = 32;
    float wheelRadius_ = 0.35f;
    float track_ = 1.6f;
    float wheelbase_ = 2.6f;
    float wheelHeight_ = -0.2f;
    float suspensionRest_ = 0.3f;
    float suspensionStiffness_ = 25;
    float suspensionDamping_ = 2.5f;
    float grip_ = 2.2f;
    std::unique_ptr<RaycastCar> car_;
};

template <class T>
ClassBuilder<T>& CarChassis::describeChassis(ClassBuilder<T>& builder) {
    return builder.template field<&CarChassis::topSpeed_>("topSpeed", FieldKind::Float)
        .template field<&CarChassis::engineForce_>("engineForce", FieldKind::Float)
        .template field<&CarChassis::brakeForce_>("brakeForce", FieldKind::Float)
        .template field<&CarChassis::handBrakeForce_>("handBrakeForce", FieldKind::Float)
        .template field<&CarChassis::maxSteer_>("maxSteer", FieldKind::Float)
        .template field<&CarChassis::wheelRadius_>("wheelRadius", FieldKind::Float)
        .template field<&CarChassis::track_>("track", FieldKind::Float)
        .template field<&CarChassis::wheelbase_>("wheelbase", FieldKind::Float)
        .template field<&CarChassis::wheelHeight_>("wheelHeight", FieldKind::Float)
        .template field<&CarChassis::suspensionRest_>("suspensionRest", FieldKind::Float)
        .template field<&CarChassis::suspensionStiffness_>("suspensionStiffness",
                                                           FieldKind::Float)
        .template field<&CarChassis::suspensionDamping_>("suspensionDamping", FieldKind::Float)
        .template field<&CarChassis::grip_>("grip", FieldKind::Float);
}

}  // namespace velorin
