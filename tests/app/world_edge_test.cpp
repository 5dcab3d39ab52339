// The car cannot leave the world: driven backwards off the end of a lesson's road, with real
// physics through the scenario language, it crosses the open ground and is held by the wall
// round the land, on its wheels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/game_wiring.h"
#include "app/scenario_runner.h"
#include "app/script_parser.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/roads/road_network_root.h"

namespace velorin {
namespace {

std::filesystem::path contentFolder() {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

TEST(WorldEdge, ACarReversedOffTheEndOfItsRoadIsHeldByTheWallOnItsWheels) {
    Result<Engine::SceneBuilder> content = openContent(contentFolder());
    ASSERT_TRUE(content.ok()) << content.error().message;
    Engine engine;
    engine.setSceneBuilder(std::move(content).value());
    // Lesson 1 of the training ground (slot 1) starts 60 m from the land's south edge, facing
    // away from it; once its introduction hands the car over at 7 s, the held brake reverses at
    // up to 20 km/h, which covers the way to the wall in under half a minute.
    const std::string text =
        "static mainmenu.levlno 0\nload gameplay\nat 7.5 drive 0 0 1\nuntil 70\n";
    const Result<Script> script = parseScript(text, "edge.scn", gameStatics());
    ASSERT_TRUE(script.ok()) << script.error().message;
    std::ostringstream trace;
    ScenarioRunner runner(engine, {&gameStatics(), &setVehicleSpeed, &launch}, &trace);
    const Status played = runner.run(script.value());
    ASSERT_TRUE(played.ok()) << played.error().message;

    const RoadNetworkRoot* town = findRoadNetwork(*engine.scene());
    ASSERT_NE(town, nullptr);
    const float wall = town->network().layout().land.minZ;
    const Object* car = engine.scene()->find("car/1");
    ASSERT_NE(car, nullptr);
    const Vec3 at = car->worldPosition();
    EXPECT_GT(at.z, wall) << "through the wall";
    EXPECT_LT(at.z, wall + 8) << "short of the wall: nothing was tested";
    EXPECT_GT(at.y, 0.2f);
    EXPECT_LT(at.y, 1.5f);
    EXPECT_GT(rotate(car->worldRotation(), {0, 1, 0}).y, 0.9f);
}

}  // namespace
}  // namespace velorin
