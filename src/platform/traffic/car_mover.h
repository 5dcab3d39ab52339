#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/math.h"
#include "platform/vehicle/car_motion.h"

namespace velorin {

/// The four values of the last move, after clamping.
struct MoverInputs {
    float acceleration = 0;  ///< 0..1
    float footBrake = 0;     ///< −1..0
    float handBrake = 0;     ///< 0..1
    float steering = 0;      ///< −1..1
};

/// A traffic car moved by whoever calls `move` (an axis-driven car, a traffic driver); the
/// controls hold until the next call. It is kinematic, a bicycle on flat ground: every physics
/// step it eases its speed by the pedals and turns by the steering, then places its object, so
/// that thirty of them cost next to nothing. A box collider on the same object follows it, so
/// the player's car meets it as a solid. The car faces its object's +z; its right is −x.
class CarMover : public BehaviourClass<CarMover>, public CarMotion {
public:
    /// The class "carmover" with its fields `topSpeed` (km/h), `acceleration` and `braking`
    /// (m/s² at full pedal), `maxSteer` (degrees) and `wheelbase` (metres).
    static const ClassInfo& describe();

    /// Drives with acceleration clamped to 0..1, foot brake to −1..0 (its size brakes a car
    /// rolling forward, otherwise drives it in reverse), hand brake to 0..1 and steering to
    /// −1..1 (negative turns left); NaN reads as 0.
    void move(float acceleration, float footBrake, float handBrake, float steering);
    /// The last move's values, as clamped.
    const MoverInputs& lastInputs() const { return last_; }

    /// Speed along the car's nose, m/s; negative while reversing.
    float forwardSpeed() const override { return speed_; }
    /// The front wheels' angle, radians, positive towards the car's left.
    float steering() const override;
    /// Whether the foot brake is slowing the car as it rolls forward.
    bool braking() const override;
    /// The car's nose in the world.
    Vec3 forward() const;
    /// The top speed, km/h.
    float topSpeedKmh() const { return topSpeed_; }
    /// Full-pedal braking, m/s².
    float fullBraking() const { return braking_; }
    /// The steering lock, degrees.
    float maxSteerDegrees() const { return maxSteer_; }
    /// Front to rear axle, metres.
    float wheelbase() const { return wheelbase_; }
    /// Stops the car where it stands.
    void halt() { speed_ = 0; }

protected:
    void onPhysicsStep() override;

private:
    float nextSpeed(float seconds) const;
    // The steering angle of the last move, radians; negative turns left.
    float steerAngle() const;

    float topSpeed_ = 50;
    float acceleration_ = 3;
    float braking_ = 7;
    float maxSteer_ = 35;
    float wheelbase_ = 2.6f;
    MoverInputs last_;
    float speed_ = 0;
};

}  // namespace velorin
