// The replay of a recorded minute of lesson (the bay lesson on the lane autopilot, traffic and
// rules running): how many frames a second it plays headless, and how long a jump back to its
// middle takes (the lesson played again from its start, as the window's timeline does it).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "app/game_wiring.h"
#include "app/replay_player.h"
#include "app/replay_run.h"
#include "app/run_recorder.h"
#include "app/script_parser.h"

namespace velorin {
namespace {

constexpr double kLessonSeconds = 60;

std::filesystem::path content() { return std::filesystem::path(VELORIN_SOURCE_DIR) / "content"; }

// The lesson recorded once, as `sim --record` records it.
const std::optional<Recording>& recordedLesson() {
    static const std::optional<Recording> recording = []() -> std::optional<Recording> {
        Result<Engine::SceneBuilder> scenes = openContent(content());
        if (!scenes) return std::nullopt;
        const Result<Script> script = parseScript(
            "static mainmenu.levlno 35\nload gameplay\nat 0.5 autopilot 13997.8 30\n"
            "at 18 autopilot 13997.8 10\nuntil 60\n",
            "bench.scn", gameStatics());
        if (!script) return std::nullopt;
        Engine engine;
        engine.setSceneBuilder(std::move(scenes).value());
        ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, nullptr);
        RunRecorder recorder(engine, "bench", 0);
        runner.record(&recorder);
        if (!runner.run(script.value())) return std::nullopt;
        return recorder.recording();
    }();
    return recording;
}

void BM_ReplayPlaysALessonHeadless(benchmark::State& state) {
    const std::optional<Recording>& recording = recordedLesson();
    Result<Engine::SceneBuilder> scenes = openContent(content());
    if (!recording || !scenes) {
        state.SkipWithError("the lesson could not be recorded");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        ReplayRun run(*recording, *scenes, recording->actions, true);
        const std::uint64_t before = run.engine().frame();
        if (!run.playTo(kLessonSeconds)) state.SkipWithError("the replay stopped");
        frames += static_cast<std::int64_t>(run.engine().frame() - before);
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["recording_bytes"] = static_cast<double>(writeRecording(*recording).size());
}
BENCHMARK(BM_ReplayPlaysALessonHeadless)->Unit(benchmark::kMillisecond);

void BM_ReplayJumpsBackToTheMiddle(benchmark::State& state) {
    const std::optional<Recording>& recording = recordedLesson();
    Result<Engine::SceneBuilder> scenes = openContent(content());
    if (!recording || !scenes) {
        state.SkipWithError("the lesson could not be recorded");
        return;
    }
    Result<std::unique_ptr<ReplayPlayer>> player = ReplayPlayer::open(*recording, *scenes);
    if (!player) {
        state.SkipWithError(player.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        (void)(*player)->seekTo(kLessonSeconds);
        state.ResumeTiming();
        (void)(*player)->seekTo(kLessonSeconds / 2);
    }
}
BENCHMARK(BM_ReplayJumpsBackToTheMiddle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
