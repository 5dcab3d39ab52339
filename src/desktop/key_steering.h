#pragma once

namespace velorin {

/// Steering from the arrow keys that ramps like a wheel turned by hand: a held key turns it
/// towards full lock over kSecondsToFullLock, and a released one (or the other key) brings it
/// back to the centre over kSecondsToCentre. A short tap is a small correction, not a full lock.
class KeySteering {
public:
    /// Seconds from the centre to full lock with a key held.
    static constexpr float kSecondsToFullLock = 0.75f;
    /// Seconds from full lock back to the centre with no key held.
    static constexpr float kSecondsToCentre = 0.25f;

    /// The steering (−1 left .. 1 right) after `seconds` more with these keys held; both keys
    /// or neither steer back to the centre.
    float follow(bool left, bool right, float seconds);
    /// The steering now.
    float steer() const { return steer_; }

private:
    float steer_ = 0;
};

}  // namespace velorin
