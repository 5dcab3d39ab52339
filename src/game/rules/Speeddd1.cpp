/*
 * Runs a speed zone through the same shared functions and the same AboveLimit reaction as Speeddd,
 * but hides dp2 where that class hides Dp. Its deadlines_ are its own, so the two kinds of zone do
 * not disturb each other's timing.
 */
#include "game/rules/Speeddd1.h"

#include "game/rules/speed_zone.h"

using velorin::FieldKind;

// SpeedLimit alone lacks the required flag; the class starts it at 0.
const velorin::ClassInfo& Speeddd1::describe() {
    constexpr bool kRequired = true;
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<Speeddd1>("Speeddd1")
            .field<&Speeddd1::Car>("Car", FieldKind::Object, 0, kRequired)
            .field<&Speeddd1::image>("image", FieldKind::Object, 0, kRequired)
            .field<&Speeddd1::endspeed>("endspeed", FieldKind::Object, 0, kRequired)
            .field<&Speeddd1::dp2>("dp2", FieldKind::Object, 0, kRequired)
            .component<&Speeddd1::mytext>("mytext", kRequired)
            .field<&Speeddd1::SpeedLimit>("SpeedLimit", FieldKind::Int)
            .routine<&Speeddd1::limit>("limit")
            .build();
    return info;
}

void Speeddd1::onFrame() {
    checkSpeedZone(*this, ZoneReaction::AboveLimit,
                   {Car, image, endspeed, mytext, SpeedLimit, deadlines_});
}

velorin::Routine Speeddd1::limit() { return hideAfterLimit(*this, dp2, deadlines_); }
