/*
 * Turns the distance between two performance-counter readings into engine ticks, with each lap
 * starting where the last one ended.
 */
#include "desktop/frame_timer.h"

#include <algorithm>

#include <SDL.h>

namespace velorin {

FrameTimer::FrameTimer()
    : last_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

Ticks FrameTimer::lap() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t counts = now - last_;
    last_ = now;
    return toFrameTicks(counts, frequency_);
}

Ticks FrameTimer::toFrameTicks(std::uint64_t counts, std::uint64_t frequency) {
    // A full second or more is already over the limit, and the zero test keeps a zero divisor out
    // of the division below.
    if (frequency == 0 || counts >= frequency) return kLongestFrame;
    const double seconds = static_cast<double>(counts) / static_cast<double>(frequency);
    const Ticks ticks = secondsToTicks(seconds);
    return std::clamp<Ticks>(ticks, 1, kLongestFrame);
}

}  // namespace velorin
