#include "platform/ui/control_pad.h"

namespace velorin {

const ClassInfo& ControlPad::describe() {
    static const ClassInfo info =
        ClassBuilder<ControlPad>("controlpad").field<&ControlPad::part_>("part", FieldKind::String).build();
    return info;
}

Result<PadPart> ControlPad::part() const {
    if (part_ == "steering") return PadPart::Steering;
    if (part_ == "pedals") return PadPart::Pedals;
    if (part_ == "speedometer") return PadPart::Speedometer;
    return Error{"part \"" + part_ + "\" is none of steering, pedals, speedometer"};
}

Status ControlPad::check() const {
    if (const Result<PadPart> p = part(); !p) return p.error();
    return {};
}

}  // namespace velorin
