// Frames per second of wall time of the headless runner on a lesson-sized scene: 5,000 objects,
// 2,000 behaviours (a tenth of them running a looping routine), a few shown/hidden changes a
// frame for the trace to record.

#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "app/scenario_runner.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace velorin {
namespace {

// Plays a generated scene through ScenarioRunner in stretches of 600 frames, with and without a
// trace stream. runSim loads the scene once, and each iteration runs a fresh one-command script,
// so the engine's clock and the lamps' state carry over between iterations. With tracing on, the
// text goes to a buffer that discards it, which leaves out the cost of real output.
constexpr int kObjects = 5000;
constexpr int kBehaviours = 2000;
constexpr int kFramesPerRun = 600;

class Flicker : public BehaviourClass<Flicker> {
public:
    static const ClassInfo& describe() {
        static const ClassInfo info =
            ClassBuilder<Flicker>("Flicker").routine<&Flicker::pulse>("pulse").build();
        return info;
    }
    Object* lamp = nullptr;
    int phase = 0;
    Routine pulse() {
        for (;;) co_await wait(0.5);
    }

protected:
    void onStart() override {
        // Relies on phase still holding the index given by buildLesson: 0, 10, 20 and so on up to
        // 1990 start the routine, 200 in all.
        if (phase % 10 == 0) startRoutine("pulse");
    }
    // Each behaviour flips its lamp once every 10 s, spread over the frames.
    void onFrame() override {
        // Phase 599 flips on its first frame and phase 0 on its 600th. Spreading 2000 behaviours
        // over 600 frames gives three or four flips a frame.
        if (++phase % kFramesPerRun == 0) lamp->setShown(!lamp->shown());
    }
};

Status buildLesson(std::string_view, Scene& scene) {
    Object& root = scene.create("Lesson");
    for (int i = 0; i < kBehaviours; ++i) {
        Object& holder = scene.create("b" + std::to_string(i), &root);
        Flicker& flicker = holder.add<Flicker>();
        flicker.lamp = &scene.create("lamp", &holder);
        flicker.phase = i;
    }
    // The root, 2000 holders and 2000 lamps make 4001 objects; indices 4000 to 4998 add 999 props
    // to reach 5000.
    for (int i = 2 * kBehaviours; i < kObjects - 1; ++i)
        scene.create("prop" + std::to_string(i), &root);
    return {};
}

class NullBuffer : public std::streambuf {
protected:
    // Returning end-of-file would mark the stream as bad, and later output would be skipped.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void runSim(benchmark::State& state, std::ostream* trace) {
    Engine engine;
    engine.setSceneBuilder(&buildLesson);
    (void)engine.loadSceneNow("gameplay");
    ScenarioRunner runner(engine, {}, trace);
    std::int64_t frames = 0;
    for (auto _ : state) {
        Script script{"bench.scn", {}};
        // The end is an absolute engine time, so it is worked out afresh: each stretch adds 600 /
        // 60.0 = 10 seconds to the current clock.
        const double until = engine.clock().seconds() + kFramesPerRun / 60.0;
        script.commands.push_back({1, until, scenario::Until{}, {}});
        const Status played = runner.run(script);
        if (!played) state.SkipWithError(played.error().message.c_str());
        frames += kFramesPerRun;
    }
    // kIsRate divides the total by the elapsed time, which is wall time because both benchmarks
    // ask for UseRealTime.
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames),
                                                        benchmark::Counter::kIsRate);
}

void BM_SimTraceOn(benchmark::State& state) {
    NullBuffer buffer;
    std::ostream trace(&buffer);
    runSim(state, &trace);
}
BENCHMARK(BM_SimTraceOn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SimTraceOff(benchmark::State& state) { runSim(state, nullptr); }
BENCHMARK(BM_SimTraceOff)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velorin
