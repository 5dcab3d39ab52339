/*
 * Narrows the steering range in a straight line as speed grows.
 */
#include "desktop/steering_assist.h"

#include <algorithm>
#include <cmath>

namespace velorin {

float SteeringAssist::limit(float steer, float kmh) {
    if (!std::isfinite(steer)) return 0;
    const float speed = std::isfinite(kmh) ? std::abs(kmh) : 0;
    const float along = std::clamp((speed - kFullLockKmh) / (kLeastLockKmh - kFullLockKmh), 0.0f, 1.0f);
    // At 60 km/h along is 0.5, so lock is 0.675.
    const float lock = 1 - along * (1 - kLeastLock);
    return std::clamp(steer, -lock, lock);
}

}  // namespace velorin
