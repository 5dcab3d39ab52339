#pragma once

#include <string>
#include <string_view>

#include "platform/engine/behaviour.h"
#include "platform/engine/object.h"
#include "platform/engine/object_ref.h"

/// The component a field refers to, or null after reporting once that the field is empty.
template <class T>
T* needComponent(const velorin::Behaviour& owner, const velorin::ComponentRef<T>& field,
                 std::string_view fieldName) {
    if (T* component = field.get()) return component;
    owner.reportAuthoringError(std::string(fieldName) + " refers to no " +
                               std::string(T::describe().name));
    return nullptr;
}

/// Shows or hides the object a field refers to; an empty field is reported once and skipped.
inline void setShown(const velorin::Behaviour& owner, const velorin::ObjectRef& field, bool shown) {
    if (velorin::Object* object = owner.need(field)) object->setShown(shown);
}
