#pragma once

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"

namespace velorin {

/// A slider whose value runs from 0 to 1.
class Slider : public ComponentClass<Slider> {
public:
    /// The class "slider" with its field `value`.
    static const ClassInfo& describe();

    /// The value, from 0 to 1.
    float value() const;
    /// Moves the slider; values outside 0..1 are clamped and NaN reads as 0.
    void setValue(float value);

private:
    float value_ = 0;
};

}  // namespace velorin
