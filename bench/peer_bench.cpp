// The workloads a general-purpose engine's headless runner is measured on: a frame of N trivial
// behaviours with N/10 routines looping on half-second waits (600 frames, mean and p99), 10,000
// plain objects instanced from a parsed scene and from its file, and `velorin check` on a tiny
// folder from start to exit. Run on one core: taskset -c 5 build/release/bench/velorin_bench
// --benchmark_filter=Peer

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/progress/scene_names.h"
#include "platform/content/content_library.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"

// Measures four workloads, with shared preparation kept outside the timed loops. The frame
// benchmark clocks every runFrame itself and passes the samples to reportFrames, while the two
// instancing benchmarks build the same generated text, one from a library parsed beforehand and
// one from a file opened again in each iteration. The last benchmark launches the real program as
// a child process, handing it this process's environment through environ, and waits for it to end.
// Those that need files write them to fixed folders under the temporary directory and remove them
// afterwards.
extern char** environ;

namespace velorin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every Counter pays for onFrame, but loop runs only on those where BM_PeerFrame starts it by
// name, so one class serves both the plain and the waiting behaviours.
class Counter : public BehaviourClass<Counter> {
public:
    static const ClassInfo& describe() {
        static const ClassInfo info =
            ClassBuilder<Counter>("Counter").routine<&Counter::loop>("loop").build();
        return info;
    }
    int frames = 0;
    Routine loop() {
        for (;;) co_await wait(0.5);
    }

protected:
    void onFrame() override { benchmark::DoNotOptimize(++frames); }
};

// Mean and 99th percentile of the frame times, in microseconds, as counters.
void reportFrames(benchmark::State& state, std::vector<double>& micros) {
    // The percentile below is picked by position, so it needs ascending order. The caller's vector
    // is sorted in place and loses its frame order.
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (const double m : micros) sum += m;
    state.counters["mean_us"] = sum / static_cast<double>(micros.size());
    // For 600 samples the index is 600 * 99 / 100 = 594, which leaves five slower frames above it.
    // The vector must hold at least one sample.
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_PeerFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    engine.setSceneBuilder([n](std::string_view, Scene& scene) -> Status {
        Object& root = scene.create("root");
        for (int i = 0; i < n; ++i) scene.create("c", &root).add<Counter>();
        return {};
    });
    (void)engine.loadSceneNow("peer");
    engine.runFrame();
    // Counts children as they are visited, so the first n / 10 get a routine: for n = 1000,
    // children 0 to 99.
    int started = 0;
    for (Object* child : engine.scene()->find("root")->children())
        if (started++ < n / 10) child->get<Counter>()->startRoutine("loop");
    // Gathers samples across all iterations, so the mean and percentile cover 600 frames times the
    // iteration count.
    std::vector<double> micros;
    for (auto _ : state) {
        for (int frame = 0; frame < 600; ++frame) {
            const auto begin = Clock::now();
            engine.runFrame();
            // The clock is read before push_back runs, so growth of the vector stays out of the
            // sample.
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        }
    }
    reportFrames(state, micros);
}
BENCHMARK(BM_PeerFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr int kPlainObjects = 10000;

std::string plainSceneText() {
    std::string text = "{\"objects\": [\n";
    for (int i = 0; i < kPlainObjects; ++i) {
        text += "{\"name\": \"o" + std::to_string(i) + "\", \"position\": [1, 2, 3]}";
        // JSON allows no comma after the last element, so entry 9999 gets only a newline.
        text += i + 1 < kPlainObjects ? ",\n" : "\n";
    }
    return text + "]}\n";
}

void BM_PeerInstanceParsed(benchmark::State& state) {
    Result<ContentLibrary> library = ContentLibrary::fromText("plain.json", plainSceneText());
    if (!library) {
        state.SkipWithError(library.error().message.c_str());
        return;
    }
    Engine engine;
    for (auto _ : state) {
        // Held by pointer so that reset can destroy the scene while the timer is paused; a local
        // object would be destroyed at the end of the body, inside the timed part.
        auto scene = std::make_unique<Scene>(engine, "plain");
        benchmark::DoNotOptimize(library->build("plain", *scene));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeerInstanceParsed)->Unit(benchmark::kMillisecond);

void BM_PeerInstanceFromFile(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / "velorin_peer_bench";
    fs::create_directories(root / "scenes");
    // The temporary stream is closed at the end of this statement, so the text is fully written
    // before the first openScene.
    std::ofstream(root / "scenes/plain.json") << plainSceneText();
    Engine engine;
    for (auto _ : state) {
        // Opened for the engine that instances it, as the game opens its content.
        Result<ContentLibrary> library = ContentLibrary::openScene(root / "scenes/plain.json", &engine);
        auto scene = std::make_unique<Scene>(engine, "plain");
        benchmark::DoNotOptimize(library->build("plain", *scene));
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    fs::remove_all(root);
}
BENCHMARK(BM_PeerInstanceFromFile)->Unit(benchmark::kMillisecond);

// The smallest folder `velorin check` accepts: every scene the game loads, empty, and the
// game's own settings.
fs::path tinyContent() {
    const fs::path root = fs::temp_directory_path() / "velorin_peer_check";
    fs::create_directories(root / "scenes");
    for (const std::string_view scene : kLoadedScenes)
        std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << "{\"objects\": []}\n";
    // Overwriting lets the copy succeed when an interrupted run has left its folder behind.
    fs::copy_file(fs::path(VELORIN_SOURCE_DIR) / "content/settings.json", root / "settings.json",
                  fs::copy_options::overwrite_existing);
    return root;
}

void BM_PeerCheckStartToExit(benchmark::State& state) {
    const fs::path root = tinyContent();
    // argv points into this string and the two below, so they must outlive every spawn.
    const std::string folder = root.string();
    std::string program = VELORIN_PROGRAM;
    std::string command = "check";
    char* argv[] = {program.data(), command.data(), const_cast<char*>(folder.c_str()), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptor 1 is the child's standard output; its error output still reaches the terminal.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        // posix_spawn returns an error number directly, with zero for success.
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start velorin");
            break;
        }
        int status = 0;
        // Waiting makes the iteration last until the child exits, and reaps it so that no zombies
        // pile up.
        waitpid(pid, &status, 0);
        // The exit status has a meaning only after a normal exit, so that is tested first; a child
        // killed by a signal also counts as a failure.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("velorin check found problems in the tiny folder");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    fs::remove_all(root);
}
// The work is done in another process, whose processor time is not this thread's, so wall time is
// what counts.
BENCHMARK(BM_PeerCheckStartToExit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velorin
