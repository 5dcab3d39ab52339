#pragma once

// A straight street for the traffic tests: flat ground, a lane along +z at x = 0 from z = 0
// to z = 400, and helpers to place cars, walkers, lines and crossings on it.

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_trigger.h"
#include "platform/physics/physics_test_scene.h"
#include "platform/traffic/car_mover.h"
#include "platform/traffic/crossing.h"
#include "platform/traffic/junction.h"
#include "platform/traffic/pedestrian.h"
#include "platform/traffic/stop_line.h"
#include "platform/traffic/traffic_car.h"

namespace velorin::testing {

/// A traffic car at `z` on the lane x = 0 (or on `path`, x, z pairs), keeping `kmh`.
inline Object& addTrafficCar(Scene& scene, const std::string& name, float z, float kmh = 30,
                             std::vector<float> path = {0, 0, 0, 400}) {
    Object& car = scene.create(name);
    car.setWorldPosition({path[0], 0.7f, z});
    car.add<CarMover>();
    TrafficCar& driver = car.add<TrafficCar>();
    setField(driver, "path", std::move(path));
    setField(driver, "loop", false);
    setField(driver, "speed", kmh);
    return car;
}

/// A walker on the path of x, z pairs, walking it once.
inline Object& addWalker(Scene& scene, const std::string& name, std::vector<float> path) {
    Object& walker = scene.create(name);
    walker.setWorldPosition({path[0], 0.9f, path[1]});
    setField(walker.add<Pedestrian>(), "path", std::move(path));
    setField(*walker.get<Pedestrian>(), "loop", false);
    for (const char* limb : {"armL", "armR", "legL", "legR"}) scene.create(limb, &walker);
    return walker;
}

/// A crossing of the street at `z`, 9 m across it.
inline Crossing& addCrossing(Scene& scene, float z) {
    Object& strip = scene.create("crossing");
    strip.setWorldPosition({0, 0, z});
    strip.setWorldRotation(axisAngle({0, 1, 0}, 90));
    Crossing& crossing = strip.add<Crossing>();
    setField(crossing, "length", 9.0f);
    return crossing;
}

/// A stop line across the lane at `z`, facing +z, held red while `lamp` is shown.
inline Object& addStopLine(Scene& scene, float z, Object* lamp) {
    Object& line = scene.create("stopline");
    line.setWorldPosition({0, 0, z});
    StopLine& stop = line.add<StopLine>();
    if (lamp) setField(stop, "redWhile", std::vector<ObjectRef>{ObjectRef(lamp)});
    return line;
}

}  // namespace velorin::testing
