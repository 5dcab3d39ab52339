#include "platform/ui/image.h"

namespace velorin {

// Built on the first call; later calls return the same ClassInfo.
const ClassInfo& Image::describe() {
    static const ClassInfo info =
        ClassBuilder<Image>("image").field<&Image::sprite_>("sprite", FieldKind::String).build();
    return info;
}

}  // namespace velorin
