#pragma once

#include <string>
#include <string_view>

#include "platform/engine/class_info.h"
#include "platform/engine/component.h"

namespace velorin {

/// A text label the player reads; its changes while the scene runs are traced.
class Label : public ComponentClass<Label> {
public:
    /// The class "label" with its field `text`.
    static const ClassInfo& describe();

    /// The text shown.
    const std::string& text() const { return text_; }
    /// Shows `text`; a change made while the scene runs is recorded as a `text` event.
    void setText(std::string_view text);

private:
    std::string text_;
};

}  // namespace velorin
