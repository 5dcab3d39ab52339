/*
 * Builds a piecewise linear curve from a flat list of numbers and samples it at a given time.
 * fromPairs refuses a list whose times do not strictly rise, and at() relies on that order for its
 * binary search and its division.
 */
#include "game/scenery/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

velorin::Result<AnimationCurve> AnimationCurve::fromPairs(std::span<const float> pairs) {
    if (pairs.size() % 2 != 0)
        return velorin::Error{"has " + std::to_string(pairs.size()) +
                              " numbers; a curve is a list of time/value pairs"};
    AnimationCurve curve;
    for (std::size_t n = 0; n < pairs.size(); n += 2) {
        const Key key{pairs[n], pairs[n + 1]};
        const std::string place = "key " + std::to_string(n / 2);
        if (!std::isfinite(key.time) || !std::isfinite(key.value))
            return velorin::Error{place + " is not a finite number"};
        // Equal times are refused as well, since two keys at one time would make the divisor in
        // at() zero.
        if (!curve.keys_.empty() && key.time <= curve.keys_.back().time)
            return velorin::Error{place + " does not come after the key before it"};
        curve.keys_.push_back(key);
    }
    return curve;
}

float AnimationCurve::at(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // With keys (0, 10) and (4, 30), time 1 finds the second key, so share is 0.25 and the value
    // 15.
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(after - 1);
    const Key& b = *after;
    const float share = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * share;
}
