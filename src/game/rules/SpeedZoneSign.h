#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"

/// A speed zone's limit in the HUD for as long as the car is inside the zone: shown once the
/// driver has passed the zone's gate (the speed rule switches the gate's trigger off as it
/// arms), hidden for good when the driven car enters the zone's end, the trigger on this
/// object.
class SpeedZoneSign : public velorin::BehaviourClass<SpeedZoneSign> {
public:
    static const velorin::ClassInfo& describe();

    /// The speed rule's gate at the zone's sign.
    velorin::ObjectRef gate;
    /// The HUD sign with the zone's limit.
    velorin::ObjectRef sign;

protected:
    void onFrame() override;
    void onTriggerEntered(velorin::Object& other) override;

private:
    bool left_ = false;
};
