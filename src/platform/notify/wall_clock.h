#pragma once

#include "platform/notify/local_time.h"

namespace velorin {

/// Where the notification facility reads the local date and time.
class WallClock {
public:
    virtual ~WallClock() = default;
    /// The local date and time now.
    virtual LocalTime now() const = 0;
};

}  // namespace velorin
