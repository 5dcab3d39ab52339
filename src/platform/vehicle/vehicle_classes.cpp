#include "platform/vehicle/vehicle_classes.h"

#include "platform/engine/class_registry.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {

void registerVehicleClasses(ClassRegistry& registry) {
    registry.add<VehicleController>();
    registry.add<ChaseCamera>();
}

}  // namespace velorin
