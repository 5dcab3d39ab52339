#include "platform/notify/system_wall_clock.h"

#include <ctime>

namespace velorin {

LocalTime SystemWallClock::now() const {
    using namespace std::chrono;
    const auto utc = floor<milliseconds>(system_clock::now());
    const std::time_t seconds = system_clock::to_time_t(utc);
    std::tm local{};
    // A zone the C library cannot read counts as UTC rather than failing.
    const long offset = localtime_r(&seconds, &local) ? local.tm_gmtoff : 0;
    return LocalTime(utc.time_since_epoch() + std::chrono::seconds(offset));
}

}  // namespace velorin
