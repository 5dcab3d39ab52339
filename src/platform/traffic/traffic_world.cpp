/*
 * Keeps the lists of street participants and the junction claims. The lists hold bare pointers, so
 * a participant has to leave before it is destroyed, whereas a claim holds its car through an
 * ObjectRef and is checked when the next car asks.
 */
#include "platform/traffic/traffic_world.h"

#include <algorithm>

#include "platform/engine/object.h"

namespace velorin {

void TrafficWorld::leave(TrafficCar& car) { std::erase(cars_, &car); }

void TrafficWorld::leave(Pedestrian& pedestrian) { std::erase(pedestrians_, &pedestrian); }

void TrafficWorld::leave(Crossing& crossing) { std::erase(crossings_, &crossing); }

void TrafficWorld::leave(StopLine& line) { std::erase(stopLines_, &line); }

bool TrafficWorld::claim(const void* key, Object& car) {
    for (auto& [held, holder] : claims_) {
        if (held != key) continue;
        const Object* other = holder.get();
        // A holder that is gone or inactive loses its claim here, so a junction isn't blocked by a
        // car that never released it. The same car may claim again and gets true.
        if (other && other != &car && other->active()) return false;
        holder = ObjectRef(&car);
        return true;
    }
    claims_.emplace_back(key, ObjectRef(&car));
    return true;
}

void TrafficWorld::release(const void* key, const Object& car) {
    std::erase_if(claims_, [&](const auto& claim) {
        return claim.first == key && claim.second.get() == &car;
    });
}

}  // namespace velorin
