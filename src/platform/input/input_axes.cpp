/*
 * Holds the axis values that one side sets and the other reads by name. Both paths look the name
 * up with indexOf, and a miss goes to the engine as an authoring error.
 */
#include "platform/input/input_axes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"

namespace velorin {

std::size_t InputAxes::indexOf(std::string_view name) const {
    const auto found = std::find_if(axes_.begin(), axes_.end(),
                                    [&](const Axis& axis) { return axis.name == name; });
    // A name that is not found gives the end iterator, hence the index axes_.size().
    return static_cast<std::size_t>(found - axes_.begin());
}

float InputAxes::axis(std::string_view name) const {
    const std::size_t index = indexOf(name);
    if (index < axes_.size()) return axes_[index].value;
    reportUnknown(name);
    return 0.0f;
}

void InputAxes::setAxis(std::string_view name, float value) {
    const std::size_t index = indexOf(name);
    if (index == axes_.size()) {
        reportUnknown(name);
        return;
    }
    // NaN is tested first because clamp would return it unchanged; 1.5 becomes 1.
    axes_[index].value = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void InputAxes::reportUnknown(std::string_view name) const {
    engine_->reportAuthoringError("input axes", "no axis named \"" + std::string(name) + "\"");
}

}  // namespace velorin
