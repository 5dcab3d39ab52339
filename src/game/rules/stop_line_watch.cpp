/*
 * Tracks a car's stand at a stop line from successive speed samples, which count only after
 * arming.
 */
#include "game/rules/stop_line_watch.h"

#include <limits>

void StopLineWatch::arm() {
    *this = StopLineWatch{};
    armed_ = true;
    slowest_ = std::numeric_limits<float>::max();
}

void StopLineWatch::sample(double now, float kmh) {
    if (!armed_) return;
    if (kmh < slowest_) slowest_ = kmh;
    if (kmh < kStandingKmh) {
        stood_ = true;
        if (!standingSince_) standingSince_ = now;
        stoodFor_.reset();
        return;
    }
    // Closes a stand at the first moving sample: standing since 10.0 and moving at 12.5 records
    // 2.5 seconds.
    if (standingSince_) stoodFor_ = now - *standingSince_;
    standingSince_.reset();
}
