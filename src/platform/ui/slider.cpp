#include "platform/ui/slider.h"

#include <algorithm>

namespace velorin {

namespace {
// Written so that NaN fails the first comparison and lands on 0.
float unitInterval(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }
}  // namespace

const ClassInfo& Slider::describe() {
    static const ClassInfo info =
        ClassBuilder<Slider>("slider").field<&Slider::value_>("value", FieldKind::Float).build();
    return info;
}

// A scene file writes the field directly, so the range is also applied on reading.
float Slider::value() const { return unitInterval(value_); }

void Slider::setValue(float value) { value_ = unitInterval(value); }

}  // namespace velorin
