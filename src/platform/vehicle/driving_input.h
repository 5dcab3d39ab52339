#pragma once

namespace velorin {

/// What the on-screen driving controls ask of the player's car, fed by any front end (touch
/// buttons, wheel, tilt, keys, a script) and read by the vehicle controller every physics step.
/// One shared instance per engine (`engine.service<DrivingInput>()`); everything starts released.
class DrivingInput {
public:
    /// Throttle, 0..1.
    float throttle() const { return throttle_; }
    /// Brake, 0..1; held when the car has stopped, it reverses.
    float brake() const { return brake_; }
    /// Steering, −1 (full left) .. 1 (full right).
    float steer() const { return steer_; }
    /// True while the hand brake is pulled.
    bool handBrake() const { return handBrake_; }

    /// Sets the throttle, clamped to 0..1 (NaN reads as 0).
    void setThrottle(float throttle);
    /// Sets the brake, clamped to 0..1 (NaN reads as 0).
    void setBrake(float brake);
    /// Sets the steering, clamped to −1..1 (NaN reads as 0).
    void setSteer(float steer);
    /// Pulls or releases the hand brake.
    void setHandBrake(bool pulled) { handBrake_ = pulled; }
    /// Releases every control.
    void release() { *this = DrivingInput{}; }

private:
    float throttle_ = 0;
    float brake_ = 0;
    float steer_ = 0;
    bool handBrake_ = false;
};

/// `value` clamped to lo..hi, with NaN read as 0.
float clampInput(float value, float lo, float hi);

}  // namespace velorin
