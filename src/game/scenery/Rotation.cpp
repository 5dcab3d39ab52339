/*
 * Spins its object every frame by passing the axis switches and speed set in the scene to a shared
 * spin function; it keeps no angle of its own.
 */
#include "game/scenery/Rotation.h"

#include "game/scenery/own_axis_spin.h"

using velorin::FieldKind;

const velorin::ClassInfo& Rotation::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<Rotation>("Rotation")
            .field<&Rotation::x>("x", FieldKind::Bool)
            .field<&Rotation::y>("y", FieldKind::Bool)
            .field<&Rotation::z>("z", FieldKind::Bool)
            .field<&Rotation::speed>("speed", FieldKind::Float)
            .build();
    return info;
}

void Rotation::onFrame() { spinAboutOwnAxes(object(), {x, y, z}, speed); }
