#pragma once

#include <cstdint>

#include "platform/engine/class_info.h"
#include "platform/vehicle/car_chassis.h"

namespace velorin {

/// The player's car: driven every physics step from the shared DrivingInput, with an engine
/// sound whose volume follows the revs up to a settable maximum.
class VehicleController : public ComponentClass<VehicleController, CarChassis> {
public:
    /// The class "vehicle" with the chassis fields and `maxEngineVolume` (0..1).
    static const ClassInfo& describe();

    /// Current speed in km/h: the body's speed in m/s times 3.6; never negative.
    float speedKmh() const;
    /// Gives the car a speed in km/h along its forward axis (negative drives it backwards).
    void setSpeedKmh(float kmh);

    /// The loudest the engine sound may be, 0..1.
    float maxEngineVolume() const { return maxEngineVolume_; }
    /// Sets the loudest the engine sound may be, clamped to 0..1, and records it, on every call.
    void setMaxEngineVolume(float volume);
    /// The engine sound's volume now: idle to full with the revs, scaled by the maximum.
    float engineVolume() const;

    /// Who may hold the car; it ignores the driving controls while any of them does.
    enum class Hold : std::uint8_t { Start = 1, Pause = 2, End = 4 };
    /// True while someone holds the car: it lets go of throttle, brake and steering, and pulls
    /// the hand brake once it has all but stopped.
    bool held() const { return holds_ != 0; }
    /// True while `by` holds the car.
    bool heldBy(Hold by) const { return (holds_ & static_cast<std::uint8_t>(by)) != 0; }
    /// Takes or lets go of the car for `by`; the car is free once no one holds it.
    void setHeld(Hold by, bool held);

protected:
    void onPhysicsStep() override;

private:
    float maxEngineVolume_ = 1;
    std::uint8_t holds_ = 0;
    // The engine's share of full revs, 0..1, eased towards what speed and throttle ask.
    float revs_ = 0;
};

}  // namespace velorin
