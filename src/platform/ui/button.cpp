#include "platform/ui/button.h"

#include "platform/ui/operation_call.h"

namespace velorin {

const ClassInfo& Button::describe() {
    static const ClassInfo info =
        ClassBuilder<Button>("button")
            .field<&Button::target_>("target", FieldKind::Object)
            .field<&Button::call_>("call", FieldKind::String)
            .field<&Button::arg_>("arg", FieldKind::Int)
            .field<&Button::interactable_>("interactable", FieldKind::Bool)
            .build();
    return info;
}

void Button::press() {
    if (!active() || !interactable_) return;
    OperationCall::run(*this, "call", target_, call_, arg_);
}

Status Button::checkBinding() const { return OperationCall::check(*this, "call", target_, call_); }

}  // namespace velorin
