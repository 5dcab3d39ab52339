/*
 * Turns the game clock's ticks into a local time, so the reading advances only with game time.
 */
#include "platform/notify/game_time_clock.h"

namespace velorin {

LocalTime GameTimeClock::defaultStart() {
    using namespace std::chrono;
    return LocalTime(local_days(year(2030) / January / 1) + hours(9));
}

LocalTime GameTimeClock::now() const {
    // Exact only if kTicksPerSecond is a multiple of 1000.
    constexpr Ticks kTicksPerMillisecond = kTicksPerSecond / 1000;
    return start_ + std::chrono::milliseconds(clock_->now() / kTicksPerMillisecond);
}

}  // namespace velorin
