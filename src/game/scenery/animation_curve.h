#pragma once

#include <span>
#include <vector>

#include "platform/common/result.h"

/// A float function of time that a scene author draws as keys: a scene writes it as a flat list
/// of time/value pairs, `[t0, v0, t1, v1, ...]`, times in seconds and rising. Between two keys
/// the value runs in a straight line; before the first key it is the first value and after the
/// last the last value. A curve without keys is 0 everywhere.
class AnimationCurve {
public:
    /// The flat curve, 0 everywhere.
    AnimationCurve() = default;

    /// The curve through the keys of `pairs`; the error says why the list draws no curve (an odd
    /// length, a value that is not a finite number, times that do not rise).
    static velorin::Result<AnimationCurve> fromPairs(std::span<const float> pairs);

    /// The curve's value at `time`.
    float at(float time) const;

private:
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys_;
};
