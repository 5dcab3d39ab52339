// The town under the lesson scene: working out its network from the scene's objects, generating
// its meshes and solids, and the queries that movers ask every frame or once per trip.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/game_wiring.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/roads/road_mesher.h"
#include "platform/roads/road_network_root.h"

namespace velorin {
namespace {

// The town's layout as the gameplay scene writes it.
RoadLayout townLayout() {
    registerGameClasses();
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    const auto scene = std::filesystem::path(source ? source : ".") / "content/scenes/gameplay.json";
    const Result<ContentLibrary> library = ContentLibrary::openScene(scene);
    if (!library) std::abort();
    Engine engine;
    Scene built(engine, "gameplay");
    if (!library->build("gameplay", built).ok()) std::abort();
    const RoadNetworkRoot* root = findRoadNetwork(built);
    if (!root) std::abort();
    return root->network().layout();
}

void BM_TownNetwork(benchmark::State& state) {
    const RoadLayout layout = townLayout();
    for (auto _ : state) benchmark::DoNotOptimize(RoadNetwork(layout));
    state.counters["segments"] = static_cast<double>(layout.segments.size());
}
BENCHMARK(BM_TownNetwork)->Unit(benchmark::kMillisecond);

void BM_TownMeshes(benchmark::State& state) {
    const RoadNetwork network(townLayout());
    std::size_t triangles = 0;
    for (auto _ : state) {
        const TownMeshes meshes = RoadMesher(network, 3).build();
        triangles = 0;
        for (const SurfaceMesh& surface : meshes.surfaces) triangles += surface.indices.size() / 3;
        benchmark::DoNotOptimize(meshes);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_TownMeshes)->Unit(benchmark::kMillisecond);

// A traffic car asking where it is, somewhere in the town.
void BM_NearestLane(benchmark::State& state) {
    const RoadNetwork network(townLayout());
    float x = 0;
    for (auto _ : state) {
        x = x > 900 ? -100 : x + 7.3f;
        benchmark::DoNotOptimize(network.nearestLane({x, 600 + x * 0.2f}));
    }
}
BENCHMARK(BM_NearestLane)->Unit(benchmark::kMicrosecond);

// A route across the whole town, corner to corner, with its driven line.
void BM_RouteAcrossTown(benchmark::State& state) {
    const RoadNetwork network(townLayout());
    const int from = network.findNode("Town/a1");
    const int to = network.findNode("Town/d3");
    for (auto _ : state) {
        const std::optional<Route> route = network.route(from, to);
        benchmark::DoNotOptimize(network.routeLine(*route));
    }
}
BENCHMARK(BM_RouteAcrossTown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velorin
