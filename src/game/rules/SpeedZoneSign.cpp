/*
 * Shows a HUD sign while the car is in a speed zone, by watching the gate's trigger each frame
 * instead of being told. A disabled gate trigger counts as passed, and entering this object's own
 * trigger ends the display for good through left_.
 */
#include "game/rules/SpeedZoneSign.h"

#include <string_view>

#include "platform/engine/object.h"
#include "platform/physics/box_trigger.h"

namespace {

// The driven car's tag; traffic and shoved cones do not end a zone.
constexpr std::string_view kDrivenTag = "Player";

}  // namespace

const velorin::ClassInfo& SpeedZoneSign::describe() {
    using C = SpeedZoneSign;
    static const velorin::ClassInfo info = velorin::ClassBuilder<C>("SpeedZoneSign")
                                               .field<&C::gate>("gate", velorin::FieldKind::Object, 0, true)
                                               .field<&C::sign>("sign", velorin::FieldKind::Object, 0, true)
                                               .build();
    return info;
}

void SpeedZoneSign::onFrame() {
    // The gate's trigger may still be off after the zone ends, so without this test the next frame
    // would show the sign again.
    if (left_) return;
    const velorin::Object* entry = gate.get();
    const auto* trigger = entry ? entry->get<velorin::BoxTrigger>() : nullptr;
    velorin::Object* shown = sign.get();
    if (trigger && !trigger->enabled() && shown) shown->setShown(true);
}

void SpeedZoneSign::onTriggerEntered(velorin::Object& other) {
    if (other.tag() != kDrivenTag) return;
    // Set even when the sign was never shown; a car that reaches the end first therefore keeps it
    // hidden from then on.
    left_ = true;
    if (velorin::Object* shown = sign.get()) shown->setShown(false);
}
