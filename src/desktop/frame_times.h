#pragma once

#include <vector>

namespace velorin {

/// Frame times gathered by the benchmark mode, summarised as percentiles.
class FrameTimes {
public:
    /// Adds one frame's time in milliseconds.
    void add(double milliseconds) { times_.push_back(milliseconds); }
    /// Number of frames added.
    std::size_t count() const { return times_.size(); }
    /// The nearest-rank percentile `p` (0 < p <= 100) in milliseconds; 0 with no frames.
    double percentile(double p) const;

private:
    std::vector<double> times_;
};

}  // namespace velorin
