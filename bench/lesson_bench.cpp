// The lesson scene as the game ships it: one frame of a lesson being driven (physics step
// included, one vehicle on its road) and a load of the whole scene from its built library;
// and the free ride's load, the town with its traffic.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/game_wiring.h"
#include "game/frontend/mainmenu.h"
#include "game/progress/shared_state.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/vehicle/driving_input.h"

namespace velorin {
namespace {

ContentLibrary sceneLibrary(std::string_view file) {
    registerGameClasses();
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    const std::filesystem::path scene =
        std::filesystem::path(source ? source : ".") / "content/scenes" / file;
    Result<ContentLibrary> library = ContentLibrary::openScene(scene);
    if (!library) {
        std::fprintf(stderr, "%s\n", library.error().message.c_str());
        std::abort();
    }
    return std::move(library).value();
}

void useLibrary(Engine& engine, const ContentLibrary& library) {
    engine.setSceneBuilder(
        [library](std::string_view name, Scene& scene) { return library.build(name, scene); });
}

// A mode-2 lesson after its set-up, the car driving with the throttle held.
void BM_LessonFrame(benchmark::State& state) {
    const ContentLibrary library = sceneLibrary("gameplay.json");
    resetSharedState();
    mainmenu::levlno = 12;
    Engine engine;
    useLibrary(engine, library);
    if (!engine.loadSceneNow("gameplay").ok()) std::abort();
    engine.service<DrivingInput>().setThrottle(0.6f);
    for (int frame = 0; frame < 120; ++frame) engine.runFrame();
    for (auto _ : state) engine.runFrame();
    resetSharedState();
}
BENCHMARK(BM_LessonFrame)->Unit(benchmark::kMicrosecond);

// Replacing whatever is loaded by a fresh scene, through its set-up's first frame.
void loadAgainAndAgain(benchmark::State& state, std::string_view file, std::string_view name) {
    const ContentLibrary library = sceneLibrary(file);
    resetSharedState();
    Engine engine;
    useLibrary(engine, library);
    for (auto _ : state) {
        if (!engine.loadSceneNow(name).ok()) std::abort();
        engine.runFrame();
    }
    resetSharedState();
}

void BM_LessonLoad(benchmark::State& state) { loadAgainAndAgain(state, "gameplay.json", "gameplay"); }
BENCHMARK(BM_LessonLoad)->Unit(benchmark::kMillisecond);

void BM_FreeRideLoad(benchmark::State& state) { loadAgainAndAgain(state, "freeride.json", "freeride"); }
BENCHMARK(BM_FreeRideLoad)->Unit(benchmark::kMillisecond);

// Reading and checking the free ride's files, as its menu entry does.
void BM_FreeRideOpen(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sceneLibrary("freeride.json"));
}
BENCHMARK(BM_FreeRideOpen)->Unit(benchmark::kMillisecond);

// Reading and checking the lesson scene's files, as a launch does once.
void BM_LessonOpen(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sceneLibrary("gameplay.json"));
}
BENCHMARK(BM_LessonOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
