/*
 * Keeps a slider's position within 0 to 1 and calls an optional operation when it is grabbed. The
 * value is clamped both when set and when read, and moving the slider calls nothing; only grab()
 * goes through OperationCall, with the fixed argument.
 */
#include "platform/ui/slider.h"

#include "platform/engine/math.h"
#include "platform/ui/operation_call.h"

namespace velorin {

const ClassInfo& Slider::describe() {
    static const ClassInfo info = ClassBuilder<Slider>("slider")
                                      .field<&Slider::value_>("value", FieldKind::Float)
                                      .field<&Slider::target_>("target", FieldKind::Object)
                                      .field<&Slider::grab_>("grab", FieldKind::String)
                                      .field<&Slider::arg_>("arg", FieldKind::Int)
                                      .check<&Slider::checkBinding>()
                                      .build();
    return info;
}

// A scene file writes the field directly, so the range is also applied on reading.
float Slider::value() const { return clampUnit(value_); }

void Slider::setValue(float value) { value_ = clampUnit(value); }

void Slider::grab() {
    // An empty binding is a valid choice here and must return early, since OperationCall would
    // report it as a malformed call.
    if (!active() || grab_.empty()) return;
    OperationCall::run(*this, "grab", target_, grab_, arg_);
}

CheckResult Slider::checkBinding() const {
    if (grab_.empty()) return {};
    return OperationCall::check("grab", target_, grab_);
}

}  // namespace velorin
