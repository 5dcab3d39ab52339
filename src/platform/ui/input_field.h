#pragma once

#include <string>
#include <string_view>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// A one-line text entry the player types into, with an optional character limit and an
/// optional operation ("Class.operation" on `target`) called when editing ends.
class InputField : public ComponentClass<InputField> {
public:
    /// The class "inputfield" with its fields `text`, `characterLimit`, `target` and `endEdit`.
    static const ClassInfo& describe();

    /// The text typed so far, always valid UTF-8.
    const std::string& text() const { return text_; }
    /// Replaces the text as the player's typing would: invalid UTF-8 bytes are dropped and the
    /// text is cut to the character limit, counted in code points.
    void type(std::string_view text);
    /// Ends editing: calls the `endEdit` operation with no argument when one is bound.
    void finishEditing();
    /// Whether the `endEdit` binding resolves (an empty one does); for the scene loader.
    CheckResult checkBinding() const;

protected:
    void attached() override;

private:
    std::string text_;
    int characterLimit_ = 0;
    ObjectRef target_;
    std::string endEdit_;
};

}  // namespace velorin
