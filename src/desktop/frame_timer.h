#pragma once

#include <cstdint>

#include "platform/engine/game_clock.h"

namespace velorin {

/// Measures real time between frames for the engine. A frame longer than the limit (the window
/// was dragged, the machine slept) counts as the limit, so the game never leaps ahead.
class FrameTimer {
public:
    /// The longest frame passed on.
    static constexpr Ticks kLongestFrame = kTicksPerSecond / 10;

    /// Starts timing now.
    FrameTimer();

    /// Time since the last lap (or the start), clamped to 1 tick..kLongestFrame.
    Ticks lap();

    /// `counts` of a counter running at `frequency` per second as ticks, clamped as lap() is.
    static Ticks toFrameTicks(std::uint64_t counts, std::uint64_t frequency);

private:
    std::uint64_t last_;
    std::uint64_t frequency_;
};

}  // namespace velorin
