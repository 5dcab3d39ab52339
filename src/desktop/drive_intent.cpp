/*
 * Merges keys, gamepad and on-screen controls into one intent, limiting each analogue value before
 * it is joined so that a NaN counts as no input.
 */
#include "desktop/drive_intent.h"

#include <algorithm>
#include <cmath>

namespace velorin {

namespace {

// NaN fails the comparison and gives 0.
float unit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }
float signedUnit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); }

// Steering that grows from nothing at the edge of the dead zone to full at the stop.
float stickSteer(float x) {
    const float v = signedUnit(x);
    const float travel = std::abs(v);
    if (travel <= kStickDeadZone) return 0;
    // Rescales what lies beyond the dead zone, so steering starts without a jump: 0.575 gives
    // (0.575 - 0.15) / 0.85 = 0.5.
    return std::copysign((travel - kStickDeadZone) / (1 - kStickDeadZone), v);
}

}  // namespace

DriveIntent combine(const DriveKeys& keys, const DrivePad& pad, const DriveIntent& onScreen) {
    DriveIntent intent;
    intent.throttle = std::max({keys.ahead ? 1.0f : 0.0f, unit(pad.accelerate), unit(onScreen.throttle)});
    intent.brake = std::max({keys.back ? 1.0f : 0.0f, unit(pad.brake), unit(onScreen.brake)});
    const float keySteer = (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f);
    // Opposite inputs cancel out.
    intent.steer = signedUnit(keySteer + stickSteer(pad.stickX) + signedUnit(onScreen.steer));
    intent.handBrake = keys.handBrake || pad.handBrake || onScreen.handBrake;
    return intent;
}

}  // namespace velorin
