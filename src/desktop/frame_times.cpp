/*
 * Picks a percentile out of the gathered frame times by sorting a copy and indexing by rank.
 */
#include "desktop/frame_times.h"

#include <algorithm>
#include <cmath>

namespace velorin {

double FrameTimes::percentile(double p) const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    // Ten times at p 95 give ceil(9.5) = 10, so index 9.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * sorted.size());
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace velorin
