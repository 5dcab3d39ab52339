#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object_ref.h"

namespace velorin {

class Crossing;
class Pedestrian;
class StopLine;
class TrafficCar;

/// Who is on the streets of an engine's scene (`engine.service<TrafficWorld>()`): the traffic
/// cars, pedestrians, crossings and stop lines that are active now. Each registers itself while
/// active, so a driver or a walker asks here instead of searching the scene.
class TrafficWorld {
public:
    /// The active traffic cars, in the order they became active.
    const std::vector<TrafficCar*>& cars() const { return cars_; }
    /// The active pedestrians.
    const std::vector<Pedestrian*>& pedestrians() const { return pedestrians_; }
    /// The active crossings.
    const std::vector<Crossing*>& crossings() const { return crossings_; }
    /// The active stop lines.
    const std::vector<StopLine*>& stopLines() const { return stopLines_; }

    /// Adds or removes a participant as it becomes active or stops being so.
    void join(TrafficCar& car) { cars_.push_back(&car); }
    void leave(TrafficCar& car);
    void join(Pedestrian& pedestrian) { pedestrians_.push_back(&pedestrian); }
    void leave(Pedestrian& pedestrian);
    void join(Crossing& crossing) { crossings_.push_back(&crossing); }
    void leave(Crossing& crossing);
    void join(StopLine& line) { stopLines_.push_back(&line); }
    void leave(StopLine& line);

    /// Claims the junction known by `key` for `car` to cross; false while another active car
    /// holds it. A car that has waited at a junction's line claims it so that two waiting cars
    /// never go at once.
    bool claim(const void* key, Object& car);
    /// Gives up a claim that `car` holds.
    void release(const void* key, const Object& car);

private:
    std::vector<TrafficCar*> cars_;
    std::vector<Pedestrian*> pedestrians_;
    std::vector<Crossing*> crossings_;
    std::vector<StopLine*> stopLines_;
    std::vector<std::pair<const void*, ObjectRef>> claims_;
};

}  // namespace velorin
