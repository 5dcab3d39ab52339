/*
 * Adds the road classes to the registry, plus checkMarkerOnRoad, a check passed as a function
 * rather than through a class.
 */
#include "platform/roads/roads.h"

#include "platform/engine/class_registry.h"

namespace velorin {

void registerRoadClasses(ClassRegistry& registry) {
    registry.add<RoadNetworkRoot>();
    registry.add<RoadNode>();
    registry.add<RoadSegment>();
    registry.add<RoadFeature>();
    registry.add<SignalHead>();
    registry.add<Lamp>();
    registry.addCheck(&checkMarkerOnRoad);
}

}  // namespace velorin
