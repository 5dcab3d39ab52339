#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/object_ref.h"
#include "platform/traffic/car_mover.h"

/// Drives the traffic car on its own object from the input axes: "Horizontal" steers and
/// "Vertical" is throttle when positive and foot brake (then reverse) when negative.
class CarControl : public velorin::BehaviourClass<CarControl> {
public:
    static const velorin::ClassInfo& describe();

protected:
    void onAwake() override;
    void onPhysicsStep() override;

private:
    velorin::ComponentRef<velorin::CarMover> m_Car;
};
