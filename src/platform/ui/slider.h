#pragma once

#include <string>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// A slider whose value runs from 0 to 1; it may name a behaviour operation ("Class.operation"
/// on its target object) to call with a fixed int argument when the player takes hold of it.
class Slider : public ComponentClass<Slider> {
public:
    /// The class "slider" with its fields `value`, `target`, `grab` and `arg`.
    static const ClassInfo& describe();

    /// The value, from 0 to 1.
    float value() const;
    /// Moves the slider; values outside 0..1 are clamped and NaN reads as 0.
    void setValue(float value);
    /// The player took hold of the slider: calls the `grab` operation when one is bound and the
    /// slider is active; a broken binding is reported once and nothing is called.
    void grab();
    /// Whether the `grab` binding resolves (an empty one does); for the scene loader.
    CheckResult checkBinding() const;

private:
    float value_ = 0;
    ObjectRef target_;
    std::string grab_;
    int arg_ = 0;
};

}  // namespace velorin
