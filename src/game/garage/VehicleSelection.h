#pragma once

#include "platform/engine/behaviour.h"

/// The vehicle showroom.
class VehicleSelection : public velorin::BehaviourClass<VehicleSelection> {
public:
    static const velorin::ClassInfo& describe();

    /// The selected showroom vehicle, 0 to 3; 0 until the showroom has started in this run.
    static int _index;
};
