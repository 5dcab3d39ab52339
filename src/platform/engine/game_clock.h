#pragma once

#include <cstdint>

namespace velorin {

/// Game time counted in integer ticks so that waits and frames never drift.
/// A tick is 1/705,600,000 s: every common frame rate (24, 25, 30, 50, 60, 90, 120, 144, 240 Hz)
/// and every wait written in milliseconds is a whole number of ticks.
using Ticks = std::int64_t;

/// Ticks in one second.
inline constexpr Ticks kTicksPerSecond = 705'600'000;

/// Converts seconds to ticks, rounding to the nearest tick; negative or NaN input gives 0.
Ticks secondsToTicks(double seconds);

/// Converts ticks to seconds.
double ticksToSeconds(Ticks ticks);

/// The game's clock: game time, frame time, the time scale and the fixed physics step.
class GameClock {
public:
    /// The fixed physics rate, steps per second.
    static constexpr int kPhysicsRate = 50;
    /// Ticks in one physics step.
    static constexpr Ticks kPhysicsStep = kTicksPerSecond / kPhysicsRate;

    /// Game time since the clock started.
    Ticks now() const { return now_; }
    /// Game time in seconds.
    double seconds() const { return nowSeconds_; }
    /// Game time advanced by the last frame (frame time times scale).
    Ticks lastFrameDelta() const { return lastDelta_; }
    /// The last frame's game-time advance, in seconds.
    double frameSeconds() const { return lastDeltaSeconds_; }

    /// The real duration of the last frame, before the time scale.
    Ticks lastRealDuration() const { return lastReal_; }
    /// Real frame time between frames.
    Ticks frameTime() const { return frameTime_; }
    /// Sets the real frame time; non-positive values are ignored.
    void setFrameTime(Ticks frameTime);

    /// The time scale applied to frame time; 1 is real time, 0 freezes game time.
    double scale() const { return scale_; }
    /// Sets the time scale; negative or NaN values are taken as 0.
    void setScale(double scale);

    /// Moves game time on by an explicit real duration (a front end with a variable frame rate).
    void advance(Ticks realDuration);

    /// True while a fixed physics step has fallen due; call consumePhysicsStep() for each.
    bool physicsStepDue() const { return physicsTime_ + kPhysicsStep <= now_; }
    /// Marks one due physics step as run.
    void consumePhysicsStep() { physicsTime_ += kPhysicsStep; }
    /// Game time up to which physics has run.
    Ticks physicsTime() const { return physicsTime_; }
    /// Sets game time and the physics clock, so that a run played again meets its frames and
    /// physics steps at the very ticks it met them first; `physicsTime` must not pass `now`.
    void startAt(Ticks now, Ticks physicsTime);

private:
    Ticks now_ = 0;
    Ticks lastDelta_ = 0;
    Ticks lastReal_ = 0;
    // Both in seconds as well, worked out once a frame for the many readers of a frame.
    double nowSeconds_ = 0;
    double lastDeltaSeconds_ = 0;
    Ticks physicsTime_ = 0;
    Ticks frameTime_ = kTicksPerSecond / 60;
    double scale_ = 1.0;
};

}  // namespace velorin
