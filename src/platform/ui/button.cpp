/*
 * Turns a press on a control into calls of the operations bound to its buttons. pressAll tells the
 * engine's ButtonPresses, then lets each surviving button run its own binding through
 * OperationCall, which looks the target up anew at each press.
 */
#include "platform/ui/button.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/ui/button_presses.h"
#include "platform/ui/operation_call.h"

namespace velorin {

const ClassInfo& Button::describe() {
    static const ClassInfo info =
        ClassBuilder<Button>("button")
            .field<&Button::target_>("target", FieldKind::Object)
            .field<&Button::call_>("call", FieldKind::String)
            .field<&Button::arg_>("arg", FieldKind::Int)
            .field<&Button::interactable_>("interactable", FieldKind::Bool)
            .check<&Button::checkBinding>()
            .build();
    return info;
}

void Button::press() {
    if (!active() || !interactable_) return;
    OperationCall::run(*this, "call", target_, call_, arg_);
}

// An operation may destroy buttons of the control, so each is reached through a weak handle.
void Button::pressAll(Object& control) {
    // The listener hears of the press before an operation can change the scene, and even when no
    // button of the control is active or interactable.
    control.engine().service<ButtonPresses>().pressed(control);
    // The list is complete before the first press, so operations can't disturb the walk over the
    // components.
    std::vector<ComponentRef<Button>> buttons;
    for (const auto& component : control.components())
        if (auto* button = dynamic_cast<Button*>(component.get())) buttons.emplace_back(button);
    for (const ComponentRef<Button>& button : buttons)
        if (Button* live = button.get()) live->press();
}

CheckResult Button::checkBinding() const { return OperationCall::check("call", target_, call_); }

}  // namespace velorin
