/*
 * Brings the pedal and steering values into range before storing them.
 */
#include "platform/vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

namespace velorin {

float clampInput(float value, float lo, float hi) {
    // NaN is tested first because it fails both comparisons in std::clamp; infinities end at a
    // bound.
    return std::isnan(value) ? 0.0f : std::clamp(value, lo, hi);
}

void DrivingInput::setThrottle(float throttle) { throttle_ = clampInput(throttle, 0, 1); }

void DrivingInput::setBrake(float brake) { brake_ = clampInput(brake, 0, 1); }

void DrivingInput::setSteer(float steer) { steer_ = clampInput(steer, -1, 1); }

}  // namespace velorin
