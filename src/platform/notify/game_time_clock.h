#pragma once

#include "platform/engine/game_clock.h"
#include "platform/notify/wall_clock.h"

namespace velorin {

/// A wall clock that starts at a fixed local time and moves on with game time, so that
/// headless runs schedule and deliver notifications the same way every time.
class GameTimeClock final : public WallClock {
public:
    /// The local time at which headless runs start unless told otherwise.
    static LocalTime defaultStart();

    /// Reads `clock` (not owned; it must outlive this) from `start`.
    GameTimeClock(const GameClock& clock, LocalTime start) : clock_(&clock), start_(start) {}

    /// The start plus the game time so far, to the whole millisecond below.
    LocalTime now() const override;

private:
    const GameClock* clock_;
    LocalTime start_;
};

}  // namespace velorin
