/*
 * A speed-zone behaviour that leaves its work to the shared zone functions. Each frame it hands
 * them its scene fields, and a reaction there starts the limit routine by name. Both paths share
 * one queue of pending hides.
 */
#include "game/rules/spd.h"

#include "game/rules/speed_zone.h"

using velorin::FieldKind;

const velorin::ClassInfo& spd::describe() {
    constexpr bool kRequired = true;
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<spd>("spd")
            .field<&spd::Car>("Car", FieldKind::Object, 0, kRequired)
            .field<&spd::image>("image", FieldKind::Object, 0, kRequired)
            .field<&spd::dp3>("dp3", FieldKind::Object, 0, kRequired)
            .field<&spd::dpcube>("dpcube", FieldKind::Object, 0, kRequired)
            .component<&spd::mytext>("mytext", kRequired)
            .field<&spd::SpeedLimit>("SpeedLimit", FieldKind::Int)
            .routine<&spd::limit>("limit")
            .build();
    return info;
}

void spd::onFrame() {
    // A reaction hides dpcube at once, while dp3 follows a second later through limit.
    checkSpeedZone(*this, ZoneReaction::BelowLimit,
                   {Car, image, dpcube, mytext, SpeedLimit, deadlines_});
}

velorin::Routine spd::limit() { return hideAfterLimit(*this, dp3, deadlines_); }
