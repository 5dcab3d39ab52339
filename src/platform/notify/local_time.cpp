/*
 * Formats a local time by splitting it into a calendar day and the time since that midnight.
 */
#include "platform/notify/local_time.h"

#include <cstdio>

namespace velorin {

std::string formatLocalTime(LocalTime time) {
    using namespace std::chrono;
    // Rounds towards the past, so 1 ms before the epoch gives 1969-12-31 and 23:59:59.999, not a
    // negative time.
    const local_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> clock(time - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()),
                  int(clock.subseconds().count()));
    return text;
}

}  // namespace velorin
