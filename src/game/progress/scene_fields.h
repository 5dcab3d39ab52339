#pragma once

// Small steps the game's behaviours take on their scene-bound fields; an empty field is an
// authoring error of the scene, reported once, and the step is skipped.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/label.h"

/// The component a field refers to, or null after reporting once that the field is empty.
template <class T>
T* needComponent(const velorin::Behaviour& owner, const velorin::ComponentRef<T>& field,
                 std::string_view fieldName) {
    if (T* component = field.get()) return component;
    owner.reportAuthoringError(std::string(fieldName) + " refers to no " +
                               std::string(T::describe().name));
    return nullptr;
}

/// Shows or hides the object that `field` refers to.
void setShown(const velorin::Behaviour& owner, const velorin::ObjectRef& field, bool shown);

/// Shows or hides entry `index` of a list field.
void setShown(const velorin::Behaviour& owner, const std::vector<velorin::ObjectRef>& field,
              int index, bool shown);

/// Sets the text of the label that `field` refers to; `fieldName` names it in the report.
void setText(const velorin::Behaviour& owner, const velorin::ComponentRef<velorin::Label>& field,
             std::string_view fieldName, std::string_view text);
