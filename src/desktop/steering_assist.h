#pragma once

namespace velorin {

/// The steering assist: the faster the car goes, the less of the wheel's lock the player's
/// steering reaches, so that a held key or a jerk of the stick at speed is a lane change and not
/// a spin. Below kFullLockKmh the whole lock stays.
class SteeringAssist {
public:
    /// Speed up to which the whole lock is given, in km/h.
    static constexpr float kFullLockKmh = 20;
    /// The least share of the lock, reached at kLeastLockKmh and kept above it.
    static constexpr float kLeastLock = 0.35f;
    static constexpr float kLeastLockKmh = 100;

    /// The steering (−1..1) the car gets for `steer` at `kmh` (either direction of travel).
    static float limit(float steer, float kmh);
};

}  // namespace velorin
