// A lesson with the town's street life: the lesson scene as the game ships it, driven, with 30
// traffic cars and 20 pedestrians in all: the lesson's and the town's own, and as many more
// circling two blocks round the player's car, spread round them, and walking their pavements,
// crossing at four zebras. One frame, and the headless runner's frames per second on it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <streambuf>

#include "app/game_wiring.h"
#include "app/scenario_runner.h"
#include "game/frontend/mainmenu.h"
#include "game/progress/shared_state.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_trigger.h"
#include "platform/traffic/car_mover.h"
#include "platform/traffic/crossing.h"
#include "platform/traffic/pedestrian.h"
#include "platform/traffic/traffic_car.h"
#include "platform/vehicle/driving_input.h"

namespace velorin {
namespace {

constexpr int kCars = 30;
constexpr int kWalkers = 20;
constexpr int kFramesPerRun = 600;
// The blocks the cars circle, metres.
constexpr float kBlockWidth = 200;
constexpr float kBlockDepth = 120;

template <class Value>
void setField(Component& component, std::string_view field, Value value) {
    const FieldEntry* entry = component.classInfo().findField(field);
    if (!entry) std::abort();
    *static_cast<Value*>(entry->address(component)) = std::move(value);
}

// A block `width` × `depth` metres with its south-west corner at (x, z), as x, z pairs round it.
std::vector<float> block(float x, float z, float width, float depth) {
    return {x, z, x, z + depth, x + width, z + depth, x + width, z};
}

// Where a car stands `distance` metres round the closed path of x, z pairs, facing along it.
struct PathPlace {
    Vec3 position;
    Quat rotation;
};
PathPlace placeRound(const std::vector<float>& path, float distance) {
    const std::size_t corners = path.size() / 2;
    for (std::size_t i = 0;; i = (i + 1) % corners) {
        const std::size_t j = (i + 1) % corners;
        const float dx = path[2 * j] - path[2 * i];
        const float dz = path[2 * j + 1] - path[2 * i + 1];
        const float length = std::sqrt(dx * dx + dz * dz);
        if (distance <= length) {
            const float t = distance / length;
            return {{path[2 * i] + dx * t, 0.7f, path[2 * i + 1] + dz * t},
                    axisAngle({0, 1, 0}, std::atan2(dx, dz) * 180.0f / 3.14159265f)};
        }
        distance -= length;
    }
}

// The active objects at and below `objects` that carry a T.
template <class T>
int countActive(std::span<Object* const> objects) {
    int count = 0;
    for (Object* object : objects)
        count += (object->active() && object->get<T>() ? 1 : 0) + countActive<T>(object->children());
    return count;
}

// Cars round two blocks beside the player's road, evenly spread, and walkers round the blocks'
// pavements, crossing at zebras on the road between them, until the scene holds kCars and
// kWalkers in all.
void addStreetLife(Scene& scene, Object& player) {
    const Vec3 at = player.worldPosition();
    const int cars = kCars - countActive<TrafficCar>(scene.roots());
    const int walkers = kWalkers - countActive<Pedestrian>(scene.roots());
    Object& root = scene.create("streetlife");
    for (int i = 0; i < cars; ++i) {
        const float west = at.x + (i % 2 == 0 ? 6.0f : -206.0f);
        const std::vector<float> lane = block(west, at.z, kBlockWidth, kBlockDepth);
        Object& car = scene.create("car" + std::to_string(i), &root);
        const float spacing = 2 * (kBlockWidth + kBlockDepth) / static_cast<float>((cars + 1) / 2);
        const PathPlace place = placeRound(lane, spacing * static_cast<float>(i / 2));
        car.setWorldPosition(place.position);
        car.setWorldRotation(place.rotation);
        // The scene is live: a box takes its size when it is attached.
        auto body = std::make_unique<BoxCollider>();
        setField(*body, "sizeX", 1.8f);
        setField(*body, "sizeZ", 4.2f);
        car.attach(std::move(body));
        car.add<CarMover>();
        TrafficCar& driver = car.add<TrafficCar>();
        setField(driver, "path", lane);
        setField(driver, "speed", 30.0f + static_cast<float>(i % 3) * 5);
        setField(driver, "yieldTo", std::vector<ObjectRef>{ObjectRef(&player)});
    }
    for (int i = 0; i < 4; ++i) {
        Object& strip = scene.create("zebra" + std::to_string(i), &root);
        strip.setWorldPosition({at.x + (i % 2 == 0 ? 6.0f : -6.0f), 0, at.z + 30 + 30.0f * static_cast<float>(i)});
        strip.setWorldRotation(axisAngle({0, 1, 0}, 90));
        Crossing& crossing = strip.add<Crossing>();
        setField(crossing, "every", 20.0f);
        setField(crossing, "open", 6.0f);
    }
    for (int i = 0; i < walkers; ++i) {
        Object& walker = scene.create("walker" + std::to_string(i), &root);
        walker.setTag("hit");
        walker.setWorldPosition({at.x + 10, 0.9f, at.z + 6.0f * static_cast<float>(i)});
        auto body = std::make_unique<BoxTrigger>();
        setField(*body, "sizeY", 1.8f);
        walker.attach(std::move(body));
        setField(walker.add<Pedestrian>(), "path", block(at.x - 10, at.z - 5, 20, 150));
        for (const char* limb : {"armL", "armR", "legL", "legR"}) scene.create(limb, &walker);
    }
}

ContentLibrary lessonLibrary() {
    registerGameClasses();
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    Result<ContentLibrary> library = ContentLibrary::openScene(
        std::filesystem::path(source ? source : ".") / "content/scenes/gameplay.json");
    if (!library) std::abort();
    return std::move(library).value();
}

// A city lesson set up and driven, with its street life.
void startLesson(Engine& engine, const ContentLibrary& library) {
    resetSharedState();
    mainmenu::levlno = 12;
    engine.setSceneBuilder(
        [library](std::string_view name, Scene& scene) { return library.build(name, scene); });
    if (!engine.loadSceneNow("gameplay").ok()) std::abort();
    Object* player = engine.scene()->find("car/0");
    if (!player) std::abort();
    engine.runFrame();
    addStreetLife(*engine.scene(), *player);
    engine.service<DrivingInput>().setThrottle(0.4f);
    for (int frame = 0; frame < 120; ++frame) engine.runFrame();
}

void BM_LessonFrameWithStreetLife(benchmark::State& state) {
    const ContentLibrary library = lessonLibrary();
    Engine engine;
    startLesson(engine, library);
    for (auto _ : state) engine.runFrame();
    state.counters["cars"] = countActive<TrafficCar>(engine.scene()->roots());
    state.counters["walkers"] = countActive<Pedestrian>(engine.scene()->roots());
    resetSharedState();
}
BENCHMARK(BM_LessonFrameWithStreetLife)->Unit(benchmark::kMicrosecond);

class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The runner playing the lesson with its trace written (to nowhere) and a pose a second.
void BM_SimLessonWithStreetLife(benchmark::State& state) {
    const ContentLibrary library = lessonLibrary();
    Engine engine;
    startLesson(engine, library);
    NullBuffer nowhere;
    std::ostream trace(&nowhere);
    ScenarioRunner runner(engine, {}, &trace);
    runner.tracePoses(1);
    std::int64_t frames = 0;
    for (auto _ : state) {
        Script script{"bench.scn", {}};
        script.commands.push_back({1, engine.clock().seconds() + kFramesPerRun / 60.0, scenario::Until{}, {}});
        if (const Status played = runner.run(script); !played)
            state.SkipWithError(played.error().message.c_str());
        frames += kFramesPerRun;
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    resetSharedState();
}
BENCHMARK(BM_SimLessonWithStreetLife)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin
