#pragma once

#include <chrono>
#include <string>

namespace velorin {

/// A local date and time to the millisecond, as the player's wall clock reads it.
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

/// The time as an ISO-8601 local time string: `2030-01-01T09:00:02.000`.
std::string formatLocalTime(LocalTime time);

}  // namespace velorin
