#include "desktop/key_steering.h"

#include <algorithm>
#include <cmath>

namespace velorin {

float KeySteering::follow(bool left, bool right, float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return steer_;
    const float target = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // Towards the centre the wheel comes back quickly, away from it slowly.
    const bool outwards = target != 0 && steer_ * target >= 0;
    const float rate = outwards ? 1 / kSecondsToFullLock : 1 / kSecondsToCentre;
    const float goal = outwards ? target : 0.0f;
    const float step = rate * seconds;
    steer_ = steer_ < goal ? std::min(steer_ + step, goal) : std::max(steer_ - step, goal);
    return steer_;
}

}  // namespace velorin
