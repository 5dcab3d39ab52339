/*
 * Turns an object each frame about those of its own axes that its fields switch on, leaving the
 * angle and the order of turns to spinAboutOwnAxes.
 */
#include "game/scenery/wheelrotator.h"

#include "game/scenery/own_axis_spin.h"

using velorin::FieldKind;

const velorin::ClassInfo& wheelrotator::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<wheelrotator>("wheelrotator")
            .field<&wheelrotator::speed>("speed", FieldKind::Float)
            .field<&wheelrotator::x>("x", FieldKind::Bool)
            .field<&wheelrotator::y>("y", FieldKind::Bool)
            .field<&wheelrotator::z>("z", FieldKind::Bool)
            .build();
    return info;
}

// The braces fill SpinAxes by position, so x, y, z must keep the order of its members.
void wheelrotator::onFrame() { spinAboutOwnAxes(object(), {x, y, z}, speed); }
