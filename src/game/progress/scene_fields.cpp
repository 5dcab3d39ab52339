/*
 * Resolves a scene-bound field through its owner and acts only when something is found, so an
 * empty field costs the step and not the frame.
 */
#include "game/progress/scene_fields.h"

#include "platform/engine/object.h"

void setShown(const velorin::Behaviour& owner, const velorin::ObjectRef& field, bool shown) {
    if (velorin::Object* object = owner.need(field)) object->setShown(shown);
}

void setShown(const velorin::Behaviour& owner, const std::vector<velorin::ObjectRef>& field,
              int index, bool shown) {
    if (velorin::Object* object = owner.need(field, index)) object->setShown(shown);
}

// Takes the field's name as well, because needComponent puts it in the report of an empty field.
void setText(const velorin::Behaviour& owner, const velorin::ComponentRef<velorin::Label>& field,
             std::string_view fieldName, std::string_view text) {
    if (velorin::Label* label = needComponent(owner, field, fieldName)) label->setText(text);
}
