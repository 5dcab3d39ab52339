#pragma once

#include <string>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// A button that calls one behaviour operation ("Class.operation" on its target object) with
/// a fixed int argument when pressed.
class Button : public ComponentClass<Button> {
public:
    /// The class "button" with its fields `target`, `call`, `arg` and `interactable`.
    static const ClassInfo& describe();

    /// Calls the bound operation when the button is active and interactable; a broken binding
    /// is reported once and nothing is called.
    void press();
    /// Presses every button of `control` in the order the scene lists them: one control may
    /// call several operations, such as an OK that also closes its panel.
    static void pressAll(Object& control);
    /// Whether the binding resolves; the scene loader calls it to catch broken buttons early.
    CheckResult checkBinding() const;

    /// Whether the player can use the button.
    bool interactable() const { return interactable_; }
    /// Makes the button usable or unusable.
    void setInteractable(bool interactable) { interactable_ = interactable; }

private:
    ObjectRef target_;
    std::string call_;
    int arg_ = 0;
    bool interactable_ = true;
};

}  // namespace velorin
