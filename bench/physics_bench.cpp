// Frame cost of a lesson-like scene with its physics: a ground, 200 static boxes, 100 trigger
// volumes and one car driving in circles, at 60 fps (so five frames in six run a 50 Hz step).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/class_info.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_trigger.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {
namespace {

// Builds a lot of static boxes, trigger volumes and one car, lets the car get going under fixed
// input, then times whole frames. buildLot places the objects and uses setSize to write each box's
// dimensions through its class description. That lookup is unchecked, so the component must have
// float fields sizeX, sizeY and sizeZ.
void setSize(Component& component, Vec3 size) {
    const auto set = [&](std::string_view name, float value) {
        *static_cast<float*>(component.classInfo().findField(name)->address(component)) = value;
    };
    set("sizeX", size.x);
    set("sizeY", size.y);
    set("sizeZ", size.z);
}

Status buildLot(Scene& scene) {
    Object& ground = scene.create("ground");
    // With the box centred on its object, a height of 1 at y = -0.5 puts the top of the ground at
    // y = 0.
    ground.setWorldPosition({0, -0.5f, 0});
    setSize(ground.add<BoxCollider>(), {2000, 1, 2000});
    Object& buildings = scene.create("buildings");
    for (int i = 0; i < 200; ++i) {
        Object& box = scene.create("b" + std::to_string(i), &buildings);
        // The remainder picks one of 20 columns and the integer division one of 10 rows: box 25 is
        // in column 5, row 1, at x = -150, z = 130.
        box.setWorldPosition({-300.0f + 30.0f * static_cast<float>(i % 20), 5,
                              100.0f + 30.0f * static_cast<float>(i / 20)});
        setSize(box.add<BoxCollider>(), {10, 10, 10});
    }
    Object& markers = scene.create("markers");
    for (int i = 0; i < 100; ++i) {
        Object& marker = scene.create("m" + std::to_string(i), &markers);
        // A 10 by 10 grid from -60 to 48 on both axes. Marker 55 is at x = 0, z = 0, where the car
        // starts.
        marker.setWorldPosition({-60.0f + 12.0f * static_cast<float>(i % 10), 1,
                                 -60.0f + 12.0f * static_cast<float>(i / 10)});
        setSize(marker.add<BoxTrigger>(), {4, 2, 1});
    }
    Object& car = scene.create("car");
    car.setWorldPosition({0, 1, 0});
    car.add<VehicleController>();
    return {};
}

void BM_LessonFrameWithPhysics(benchmark::State& state) {
    Engine engine;
    engine.setSceneBuilder([](std::string_view, Scene& scene) { return buildLot(scene); });
    (void)engine.loadSceneNow("lot");
    DrivingInput& input = engine.service<DrivingInput>();
    input.setThrottle(0.5f);
    input.setSteer(0.7f);
    // Two seconds at 60 frames a second, untimed, so that the car is already moving when
    // measurement begins.
    for (int i = 0; i < 120; ++i) engine.runFrame();
    for (auto _ : state) engine.runFrame();
    auto* car = engine.scene()->find("car")->get<VehicleController>();
    // Reported so that a reader can tell whether the car was really driving during the timed
    // frames.
    state.counters["kmh"] = car->speedKmh();
}
BENCHMARK(BM_LessonFrameWithPhysics)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velorin
