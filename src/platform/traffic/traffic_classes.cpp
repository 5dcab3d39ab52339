#include "platform/traffic/traffic_classes.h"

#include "platform/engine/class_registry.h"
#include "platform/traffic/car_mover.h"

namespace velorin {

void registerTrafficClasses(ClassRegistry& registry) { registry.add<CarMover>(); }

}  // namespace velorin
