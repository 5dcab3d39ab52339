/*
 * Shows effects for the occupied jeep slots after something enters the trigger. The entry handler
 * checks each slot and starts that slot's named routine, and all five routines share showEffect(),
 * which waits and then shows the matching entry of the effects list.
 */
#include "game/garage/JeepEffectsGarage.h"

#include <array>
#include <cstddef>

#include "platform/engine/object.h"

using velorin::FieldKind;

namespace {
constexpr int kJeepSlots = 5;
// The routine of each slot, by slot.
constexpr std::array<const char*, kJeepSlots> kRoutines = {"Jeep1", "Jeep2", "Jeep3", "Jeep4",
                                                           "Jeep5"};
constexpr double kEffectDelaySeconds = 1.2;
}  // namespace

const velorin::ClassInfo& JeepEffectsGarage::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<JeepEffectsGarage>("JeepEffectsGarage")
            .field<&JeepEffectsGarage::Jeeps>("Jeeps", FieldKind::ObjectList, kJeepSlots)
            .field<&JeepEffectsGarage::effects>("effects", FieldKind::ObjectList, kJeepSlots)
            .routine<&JeepEffectsGarage::Jeep1>(kRoutines[0])
            .routine<&JeepEffectsGarage::Jeep2>(kRoutines[1])
            .routine<&JeepEffectsGarage::Jeep3>(kRoutines[2])
            .routine<&JeepEffectsGarage::Jeep4>(kRoutines[3])
            .routine<&JeepEffectsGarage::Jeep5>(kRoutines[4])
            .build();
    return info;
}

// Each routine takes no argument and fixes its slot here: Jeep3 shows effects[2].
velorin::Routine JeepEffectsGarage::Jeep1() { return showEffect(0); }
velorin::Routine JeepEffectsGarage::Jeep2() { return showEffect(1); }
velorin::Routine JeepEffectsGarage::Jeep3() { return showEffect(2); }
velorin::Routine JeepEffectsGarage::Jeep4() { return showEffect(3); }
velorin::Routine JeepEffectsGarage::Jeep5() { return showEffect(4); }

void JeepEffectsGarage::onTriggerEntered(velorin::Object& other) {
    (void)other;  // whatever arrives sets the effects off
    // Occupancy is checked on entry, before the delay. Each occupied slot gets its own routine, so
    // their waits run side by side and do not add up.
    for (int slot = 0; slot < kJeepSlots; ++slot)
        if (present(slot)) startRoutine(kRoutines[static_cast<std::size_t>(slot)]);
}

bool JeepEffectsGarage::present(int slot) const {
    // An empty slot is a garage without that jeep; only a list too short is the scene's fault.
    if (static_cast<std::size_t>(slot) >= Jeeps.size()) return need(Jeeps, slot) != nullptr;
    // The bounds test above makes this index valid; an empty reference gives false and its effect
    // is not started.
    return static_cast<bool>(Jeeps[static_cast<std::size_t>(slot)]);
}

velorin::Routine JeepEffectsGarage::showEffect(int slot) {
    co_await velorin::wait(kEffectDelaySeconds);
    // The effect is looked up after the wait, so a missing one is found only then and affects no
    // other slot.
    if (velorin::Object* effect = need(effects, slot)) effect->show();
}
