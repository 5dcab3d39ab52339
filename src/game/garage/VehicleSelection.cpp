#include "game/garage/VehicleSelection.h"

int VehicleSelection::_index = 0;

const velorin::ClassInfo& VehicleSelection::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<VehicleSelection>("VehicleSelection").build();
    return info;
}
