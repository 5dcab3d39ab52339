// How costs grow with the size of a scene: trigger checks against the number of triggers that
// stand far from every body, and removing many children of one parent.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/box_trigger.h"
#include "platform/physics/rigid_body.h"

namespace velorin {
namespace {

void setSize(Component& component, float size) {
    for (const char* axis : {"sizeX", "sizeY", "sizeZ"})
        *static_cast<float*>(component.classInfo().findField(axis)->address(component)) = size;
}

// One falling body among N triggers laid out on a grid 10 m apart; only the few under the body
// can ever touch it.
void BM_TriggerStepWithFarTriggers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    engine.setSceneBuilder([n](std::string_view, Scene& scene) -> Status {
        Object& markers = scene.create("markers");
        for (int i = 0; i < n; ++i) {
            Object& marker = scene.create("m", &markers);
            marker.setWorldPosition({10.0f * static_cast<float>(i % 100), 0,
                                     10.0f * static_cast<float>(i / 100)});
            setSize(marker.add<BoxTrigger>(), 2);
        }
        Object& body = scene.create("body");
        body.setWorldPosition({0, 1e6f, 0});
        body.add<RigidBody>();
        return {};
    });
    (void)engine.loadSceneNow("triggers");
    engine.runFrame();
    for (auto _ : state) engine.runFrame();
    state.counters["triggers"] = n;
}
BENCHMARK(BM_TriggerStepWithFarTriggers)
    ->Arg(100)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

// Destroying every child of one parent and ending the frame that removes them.
void BM_RemoveChildrenOfOneParent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    engine.setSceneBuilder([](std::string_view, Scene& scene) -> Status {
        scene.create("parent");
        return {};
    });
    (void)engine.loadSceneNow("children");
    for (auto _ : state) {
        state.PauseTiming();
        Object& parent = *engine.scene()->find("parent");
        for (int i = 0; i < n; ++i) engine.scene()->create("c", &parent);
        state.ResumeTiming();
        for (Object* child : parent.children()) child->destroy();
        engine.runFrame();
    }
    state.counters["children"] = n;
}
BENCHMARK(BM_RemoveChildrenOfOneParent)
    ->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
