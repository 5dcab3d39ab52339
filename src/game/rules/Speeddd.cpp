/*
 * Binds one speed zone's scene fields to the shared zone logic in speed_zone.h. Each frame hands
 * them to checkSpeedZone, and the limit routine later hides Dp; both work on the same deadlines_,
 * which belongs to this instance.
 */
#include "game/rules/Speeddd.h"

#include "game/rules/speed_zone.h"

using velorin::FieldKind;

const velorin::ClassInfo& Speeddd::describe() {
    constexpr bool kRequired = true;
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<Speeddd>("Speeddd")
            .field<&Speeddd::Car>("Car", FieldKind::Object, 0, kRequired)
            .field<&Speeddd::image>("image", FieldKind::Object, 0, kRequired)
            .field<&Speeddd::endspeed>("endspeed", FieldKind::Object, 0, kRequired)
            .field<&Speeddd::Dp>("Dp", FieldKind::Object, 0, kRequired)
            .component<&Speeddd::mytext>("mytext", kRequired)
            .field<&Speeddd::SpeedLimit>("SpeedLimit", FieldKind::Int)
            .routine<&Speeddd::limit>("limit")
            .build();
    return info;
}

void Speeddd::onFrame() {
    // The braced values are matched by position, so their order must follow the type that
    // checkSpeedZone takes.
    checkSpeedZone(*this, ZoneReaction::AboveLimit,
                   {Car, image, endspeed, mytext, SpeedLimit, deadlines_});
}

velorin::Routine Speeddd::limit() { return hideAfterLimit(*this, Dp, deadlines_); }
