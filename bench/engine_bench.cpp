// Frame cost of the engine core: many trivial behaviours, many waiting and resuming routines;
// and the world place of an object deep in a tree.

#include <benchmark/benchmark.h>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

// Times runFrame over scenes that differ in what their behaviours are doing. Each frame benchmark
// makes its own Engine and has sceneOf load one root with the requested number of Ticker children.
// Where routines are wanted, forEachTicker then starts one on each child by name, before the timed
// loop. The tree benchmark loads nothing and reads a position from a Scene it builds directly.
class Ticker : public BehaviourClass<Ticker> {
public:
    static const ClassInfo& describe() {
        static const ClassInfo info =
            ClassBuilder<Ticker>("Ticker").routine<&Ticker::pause>("pause").routine<&Ticker::pulse>("pulse").build();
        return info;
    }
    int frames = 0;
    // 1e6 seconds is over eleven days of engine time, so the routine stays waiting while frames
    // are measured.
    Routine pause() { co_await wait(1e6); }
    Routine pulse() {
        // The co_await is the loop's only suspension point; without it the first resume would
        // never return.
        for (;;) co_await wait(0.0);
    }

protected:
    void onFrame() override { benchmark::DoNotOptimize(++frames); }
};

Engine& sceneOf(Engine& engine, int behaviours) {
    // The count is captured by value because the engine keeps the builder after this parameter is
    // gone.
    engine.setSceneBuilder([behaviours](std::string_view, Scene& scene) -> Status {
        Object& root = scene.create("root");
        for (int i = 0; i < behaviours; ++i) scene.create("t", &root).add<Ticker>();
        return {};
    });
    (void)engine.loadSceneNow("bench");
    // An untimed first frame keeps one-off work after the load out of the results.
    engine.runFrame();
    return engine;
}

void forEachTicker(Engine& engine, void (*act)(Ticker&)) {
    for (Object* child : engine.scene()->find("root")->children()) act(*child->get<Ticker>());
}

void BM_FrameWithActiveBehaviours(benchmark::State& state) {
    Engine engine;
    sceneOf(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) engine.runFrame();
}
BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Engine engine;
    sceneOf(engine, static_cast<int>(state.range(0)));
    forEachTicker(engine, [](Ticker& t) { t.startRoutine("pause"); });
    for (auto _ : state) engine.runFrame();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameResumingRoutines(benchmark::State& state) {
    Engine engine;
    sceneOf(engine, static_cast<int>(state.range(0)));
    forEachTicker(engine, [](Ticker& t) { t.startRoutine("pulse"); });
    for (auto _ : state) engine.runFrame();
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The object at the foot of a chain of `depth` objects, each moved and turned from its parent.
void BM_WorldPositionDeepInATree(benchmark::State& state) {
    Engine engine;
    Scene scene(engine, "chain");
    Object* at = nullptr;
    // The first link has a null parent; each later one hangs from the link before it. With 64
    // links the last is turned 64 * 3 = 192 degrees in all.
    for (int depth = 0; depth < state.range(0); ++depth) {
        at = &scene.create("link", at);
        at->setLocalPosition({1, 0, 0.5f});
        at->setLocalRotation(axisAngle({0, 1, 0}, 3));
    }
    for (auto _ : state) benchmark::DoNotOptimize(at->worldPosition());
}
BENCHMARK(BM_WorldPositionDeepInATree)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace velorin
