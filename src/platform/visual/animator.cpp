/*
 * Builds the animator's class description once, on the first call, tying two private members to
 * field names, and returns that same object afterwards.
 */
#include "platform/visual/animator.h"

namespace velorin {

const ClassInfo& Animator::describe() {
    static const ClassInfo info = ClassBuilder<Animator>("animator")
                                      .field<&Animator::clip_>("clip", FieldKind::String)
                                      .field<&Animator::startEnabled_>("enabled", FieldKind::Bool)
                                      .build();
    return info;
}

}  // namespace velorin
