/*
 * Adds the car controller, its chase camera, the wheels and the lamps to the registry it is given,
 * keeping no state of its own.
 */
#include "platform/vehicle/vehicle_classes.h"

#include "platform/engine/class_registry.h"
#include "platform/vehicle/car_lamp.h"
#include "platform/vehicle/car_wheel.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {

void registerVehicleClasses(ClassRegistry& registry) {
    registry.add<VehicleController>();
    registry.add<ChaseCamera>();
    registry.add<CarWheel>();
    registry.add<CarLamp>();
}

}  // namespace velorin
