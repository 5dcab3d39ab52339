#pragma once

#include "platform/engine/class_info.h"
#include "platform/vehicle/car_chassis.h"

namespace velorin {

/// The four values of the last move, after clamping.
struct MoverInputs {
    float acceleration = 0;  ///< 0..1
    float footBrake = 0;     ///< −1..0
    float handBrake = 0;     ///< 0..1
    float steering = 0;      ///< −1..1
};

/// A traffic car moved by whoever calls `move` (an axis-driven car, a traffic script); the
/// controls hold until the next call.
class CarMover : public ComponentClass<CarMover, CarChassis> {
public:
    /// The class "carmover" with the chassis fields.
    static const ClassInfo& describe();

    /// Drives with acceleration clamped to 0..1, foot brake to −1..0 (its size brakes a car
    /// rolling forward, otherwise drives it in reverse), hand brake to 0..1 and steering to
    /// −1..1; NaN reads as 0.
    void move(float acceleration, float footBrake, float handBrake, float steering);
    /// The last move's values, as clamped.
    const MoverInputs& lastInputs() const { return last_; }

private:
    MoverInputs last_;
};

}  // namespace velorin
