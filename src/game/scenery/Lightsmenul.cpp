/*
 * Cycles three lamps with a routine that lights one, waits, darkens it and lights the next. The
 * start hook launches the first pass and each pass launches its successor as its last step, so the
 * cycle needs no loop or stored phase.
 */
#include "game/scenery/Lightsmenul.h"

#include "platform/engine/object.h"

using velorin::FieldKind;

namespace {
constexpr double kLampSeconds = 7.0;
}

const velorin::ClassInfo& Lightsmenul::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<Lightsmenul>("Lightsmenul")
            .field<&Lightsmenul::Red>("Red", FieldKind::Object, 0, true)
            .field<&Lightsmenul::green>("green", FieldKind::Object, 0, true)
            .field<&Lightsmenul::Yellow>("Yellow", FieldKind::Object, 0, true)
            .routine<&Lightsmenul::LightsonOff>("LightsonOff")
            .build();
    return info;
}

void Lightsmenul::onStart() { startRoutine("LightsonOff"); }

// Darkens only the lamp it is leaving, so a pass relies on the other two being dark when it
// starts. One pass takes 3 x 7 = 21 seconds.
velorin::Routine Lightsmenul::LightsonOff() {
    light(Red, true);
    co_await velorin::wait(kLampSeconds);
    light(Red, false);
    light(Yellow, true);
    co_await velorin::wait(kLampSeconds);
    light(Yellow, false);
    light(green, true);
    co_await velorin::wait(kLampSeconds);
    light(green, false);
    // The next pass lights red inside this call, so the lamps are never all dark on a frame.
    startRoutine("LightsonOff");
}

void Lightsmenul::light(const velorin::ObjectRef& lamp, bool lit) {
    if (velorin::Object* object = need(lamp)) object->setShown(lit);
}
