#include "platform/ui/slider.h"

#include "platform/engine/math.h"

namespace velorin {

const ClassInfo& Slider::describe() {
    static const ClassInfo info =
        ClassBuilder<Slider>("slider").field<&Slider::value_>("value", FieldKind::Float).build();
    return info;
}

// A scene file writes the field directly, so the range is also applied on reading.
float Slider::value() const { return clampUnit(value_); }

void Slider::setValue(float value) { value_ = clampUnit(value); }

}  // namespace velorin
