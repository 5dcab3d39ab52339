#include "platform/ui/label.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

namespace velorin {

const ClassInfo& Label::describe() {
    static const ClassInfo info =
        ClassBuilder<Label>("label").field<&Label::text_>("text", FieldKind::String).build();
    return info;
}

void Label::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    // What the scene is built with is its authored state, not a change the player sees.
    Engine& e = engine();
    if (e.tracing() && object().scene().live())
        e.emit("text", {{"obj", object().path()}, {"text", std::string_view(text_)}});
}

}  // namespace velorin
