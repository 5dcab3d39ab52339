// Frame cost of the rule checks: a rule marker entered on every frame and a speed-limit zone
// reacting on every frame, so that about 60 of its "limit" routines wait at once.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/lesson/gameplay.h"
#include "game/rules/Speeddd.h"
#include "game/rules/player.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/box_trigger.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {
namespace {

template <class Value>
void setField(Component& component, std::string_view name, Value value) {
    if (const FieldEntry* entry = component.classInfo().findField(name))
        *static_cast<Value*>(entry->address(component)) = std::move(value);
}

Object& vehicleOf(Scene& scene, Object& parent, int slot) {
    Object& vehicle = scene.create(std::to_string(slot), &parent);
    vehicle.setTag("Player");
    // Out of the world, so that the car keeps its speed and no physics is measured.
    vehicle.add<RigidBody>().setEnabled(false);
    vehicle.add<VehicleController>().setEnabled(false);
    return vehicle;
}

void buildLesson(Scene& scene, bool rulesAtWork) {
    Object& lesson = scene.create("Lesson");
    auto& controller = lesson.add<gameplay>();
    controller.setEnabled(false);
    gameplay::GM = &controller;
    Object& cars = scene.create("car", &lesson);
    std::vector<ObjectRef> slots;
    for (int k = 0; k < 4; ++k) slots.emplace_back(&vehicleOf(scene, cars, k));
    setField(controller, "car", slots);
    auto& rules = cars.child(1)->add<player>();
    Object& parts = scene.create("Rules");
    for (const FieldEntry& field : rules.classInfo().fields)
        if (field.kind == FieldKind::Object)
            setField(rules, field.name, ObjectRef(&scene.create(std::string(field.name), &parts)));

    Object& zone = scene.create("zone");
    zone.setShown(rulesAtWork);
    auto& check = zone.add<Speeddd>();
    check.Car = cars.child(1);
    check.image = &scene.create("image", &zone);
    check.endspeed = &scene.create("endspeed", &zone);
    check.Dp = &scene.create("Dp", &zone);
    check.mytext = &scene.create("mytext", &zone).add<Label>();
    check.SpeedLimit = 50;

    Object& goodend = scene.create("goodend");
    goodend.setTag("goodend");
    goodend.add<BoxTrigger>();
}

void frameWithRules(benchmark::State& state, bool rulesAtWork) {
    Engine engine;
    engine.setSceneBuilder([rulesAtWork](std::string_view, Scene& scene) -> Status {
        buildLesson(scene, rulesAtWork);
        return {};
    });
    (void)engine.loadSceneNow("gameplay");
    Scene& scene = *engine.scene();
    Object& vehicle = *scene.find("Lesson/car/1");
    Object& marker = *scene.find("goodend");
    vehicle.get<VehicleController>()->setSpeedKmh(80);
    const auto step = [&] {
        if (rulesAtWork) engine.triggerEntered(vehicle, marker);
        engine.runFrame();
    };
    for (int warm = 0; warm < 120; ++warm) step();  // the routines reach their steady number
    for (auto _ : state) step();
    state.counters["limit_routines"] =
        static_cast<double>(scene.find("zone")->get<Speeddd>()->runningRoutines("limit"));
    gameplay::GM = {};
}

// The lesson scene's frame with the rule checks idle, and with them at work; the difference
// is what the checks add to a frame.
void BM_LessonFrameRulesIdle(benchmark::State& state) { frameWithRules(state, false); }
void BM_LessonFrameRulesAtWork(benchmark::State& state) { frameWithRules(state, true); }
BENCHMARK(BM_LessonFrameRulesIdle);
BENCHMARK(BM_LessonFrameRulesAtWork);

}  // namespace
}  // namespace velorin
