/*
 * Turns the part name written in a scene into a PadPart. The text is kept as loaded and parsed at
 * each call of part(), which check() reuses, so loading and drawing accept the same names.
 */
#include "platform/ui/control_pad.h"

namespace velorin {

const ClassInfo& ControlPad::describe() {
    static const ClassInfo info =
        ClassBuilder<ControlPad>("controlpad")
            .field<&ControlPad::part_>("part", FieldKind::String)
            .check<&ControlPad::check>()
            .build();
    return info;
}

Result<PadPart> ControlPad::part() const {
    // The match is exact and case-sensitive; an empty name is an error too.
    if (part_ == "steering") return PadPart::Steering;
    if (part_ == "pedals") return PadPart::Pedals;
    if (part_ == "speedometer") return PadPart::Speedometer;
    return Error{"part \"" + part_ + "\" is none of steering, pedals, speedometer"};
}

CheckResult ControlPad::check() const {
    if (const Result<PadPart> p = part(); !p) return CheckProblem{{}, p.error().message};
    return {};
}

}  // namespace velorin
