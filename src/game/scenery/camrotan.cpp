/*
 * Turns an object about its own y axis each frame through spinAboutOwnAxes, with the speed taken
 * from a field described here.
 */
#include "game/scenery/camrotan.h"

#include "game/scenery/own_axis_spin.h"

using velorin::FieldKind;

const velorin::ClassInfo& camrotan::describe() {
    // Built on the first call; later calls return this same object.
    static const velorin::ClassInfo info = velorin::ClassBuilder<camrotan>("camrotan")
                                               .field<&camrotan::speed>("speed", FieldKind::Float)
                                               .build();
    return info;
}

void camrotan::onFrame() { spinAboutOwnAxes(object(), {.y = true}, speed); }
