#include "platform/traffic/traffic_world.h"

#include <algorithm>

namespace velorin {

void TrafficWorld::leave(TrafficCar& car) { std::erase(cars_, &car); }

void TrafficWorld::leave(Pedestrian& pedestrian) { std::erase(pedestrians_, &pedestrian); }

void TrafficWorld::leave(Crossing& crossing) { std::erase(crossings_, &crossing); }

void TrafficWorld::leave(StopLine& line) { std::erase(stopLines_, &line); }

}  // namespace velorin
