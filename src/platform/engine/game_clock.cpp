/*
 * Scales each real frame duration into game ticks and caches the readings in seconds. advance()
 * leaves physics time behind, so fixed steps fall due from the growing gap, for the caller to
 * consume.
 */
#include "platform/engine/game_clock.h"

#include <algorithm>
#include <cmath>

namespace velorin {

Ticks secondsToTicks(double seconds) {
    if (!(seconds > 0.0)) return 0;
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Saturate rather than overflow: a wait of centuries is as good as forever.
    constexpr double kMax = 9.0e18;
    return ticks >= kMax ? static_cast<Ticks>(kMax) : static_cast<Ticks>(ticks);
}

double ticksToSeconds(Ticks ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

void GameClock::setFrameTime(Ticks frameTime) {
    if (frameTime > 0) frameTime_ = frameTime;
}

void GameClock::setScale(double scale) {
    scale_ = scale > 0.0 ? scale : 0.0;
}

void GameClock::startAt(Ticks now, Ticks physicsTime) {
    now_ = now;
    nowSeconds_ = ticksToSeconds(now_);
    // Physics time ahead of game time would hold steps back until the clock caught up.
    physicsTime_ = std::min(physicsTime, now);
}

void GameClock::advance(Ticks realDuration) {
    lastReal_ = realDuration;
    // At scale 1 the ticks pass through with no rounding through double; at 0.5 a frame of
    // 11,760,000 ticks adds 5,880,000.
    lastDelta_ = scale_ == 1.0 ? realDuration
                               : secondsToTicks(ticksToSeconds(realDuration) * scale_);
    now_ += lastDelta_;
    nowSeconds_ = ticksToSeconds(now_);
    lastDeltaSeconds_ = ticksToSeconds(lastDelta_);
}

}  // namespace velorin
