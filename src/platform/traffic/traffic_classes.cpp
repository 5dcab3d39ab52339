/*
 * Adds the traffic component classes to a ClassRegistry in one call, so that the caller needs none
 * of their headers. The registry is borrowed for the call, and nothing is kept here afterwards.
 */
#include "platform/traffic/traffic_classes.h"

#include "platform/engine/class_registry.h"
#include "platform/traffic/car_mover.h"
#include "platform/traffic/crossing.h"
#include "platform/traffic/driving_route.h"
#include "platform/traffic/junction.h"
#include "platform/traffic/pedestrian.h"
#include "platform/traffic/stop_line.h"
#include "platform/traffic/traffic_car.h"

namespace velorin {

void registerTrafficClasses(ClassRegistry& registry) {
    registry.add<CarMover>();
    registry.add<TrafficCar>();
    registry.add<Pedestrian>();
    registry.add<Crossing>();
    registry.add<StopLine>();
    registry.add<Junction>();
    registry.add<DrivingRoute>();
}

}  // namespace velorin
