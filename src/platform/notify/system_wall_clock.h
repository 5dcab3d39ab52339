#pragma once

#include "platform/notify/wall_clock.h"

namespace velorin {

/// The machine's own clock in its local time zone, for players on the desktop.
class SystemWallClock final : public WallClock {
public:
    /// The system time shifted by the local zone's current offset from UTC.
    LocalTime now() const override;
};

}  // namespace velorin
