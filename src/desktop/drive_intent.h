#pragma once

namespace velorin {

/// The arrow and WASD keys and the space bar as they are held.
struct DriveKeys {
    bool ahead = false, back = false, left = false, right = false, handBrake = false;
};

/// A gamepad's driving controls: the left stick across (-1 left .. 1 right) and the two
/// triggers (0..1), with the south face button as hand brake.
struct DrivePad {
    float stickX = 0, accelerate = 0, brake = 0;
    bool handBrake = false;
};

/// What the player asks of the car from every device at once.
struct DriveIntent {
    float throttle = 0, brake = 0, steer = 0;
    bool handBrake = false;

    friend bool operator==(const DriveIntent&, const DriveIntent&) = default;
};

/// Stick travel, from the centre, that counts as no steering.
inline constexpr float kStickDeadZone = 0.15f;

/// Joins the keys, the gamepad and the on-screen controls: the strongest pedal wins, steering
/// adds up (within -1..1), and any hand brake holds.
DriveIntent combine(const DriveKeys& keys, const DrivePad& pad, const DriveIntent& onScreen);

}  // namespace velorin
