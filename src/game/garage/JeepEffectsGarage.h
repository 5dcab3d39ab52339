#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// A trigger volume in the garage that lights the effect of every jeep present a moment after
/// any body arrives in it.
class JeepEffectsGarage : public velorin::BehaviourClass<JeepEffectsGarage> {
public:
    static const velorin::ClassInfo& describe();

    /// Five jeep slots; a slot counts when it holds a live object.
    std::vector<velorin::ObjectRef> Jeeps;
    /// The effect of each jeep slot.
    std::vector<velorin::ObjectRef> effects;

    velorin::Routine Jeep1();
    velorin::Routine Jeep2();
    velorin::Routine Jeep3();
    velorin::Routine Jeep4();
    velorin::Routine Jeep5();

protected:
    void onTriggerEntered(velorin::Object& other) override;

private:
    bool present(int slot) const;
    velorin::Routine showEffect(int slot);
};
