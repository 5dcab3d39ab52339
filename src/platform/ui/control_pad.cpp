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
    return Error{"part \"" + part_ + "\" is neither steering nor pedals"};
}

Status ControlPad::check() const {
    if (const Result<PadPart> p = part(); !p) return p.error();
    return {};
}

}  // namespace velorin
