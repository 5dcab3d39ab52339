// The real lesson scene from content/: a lesson's vehicle, driven from its start marker by
// the on-screen controls, gets up to town speed on its road and is halted by pause.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/game_wiring.h"
#include "game/frontend/mainmenu.h"
#include "game/lesson/gameplay.h"
#include "game/progress/shared_state.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

// Without the environment variable the path is relative, so the test then has to run from the
// directory that holds content.
std::filesystem::path gameplayScene() {
    const char* source = std::getenv("VELORIN_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content" / "scenes" / "gameplay.json";
}

class LessonRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        velorin::registerGameClasses();
        velorin::Result<velorin::ContentLibrary> library =
            velorin::ContentLibrary::openScene(gameplayScene());
        ASSERT_TRUE(library.ok()) << library.error().message;
        // The library is a local of SetUp, while the builder is called later by loadSceneNow.
        // Moving it into the lambda lets the engine keep the content alive.
        engine.setSceneBuilder([content = std::move(library).value()](std::string_view name,
                                                                       velorin::Scene& scene) {
            return content.build(name, scene);
        });
    }
    void TearDown() override { resetSharedState(); }

    // Runs until `done` holds, for at most `limit` seconds; the seconds it took, if it did.
    template <class Done>
    std::optional<double> runUntil(double limit, Done done) {
        // Time is the engine's clock, not real time. The condition is tested after each frame, so
        // the result is at least one frame long and can pass the limit by less than one.
        const double start = engine.clock().seconds();
        while (engine.clock().seconds() - start < limit) {
            engine.runFrame();
            if (done()) return engine.clock().seconds() - start;
        }
        return std::nullopt;
    }

    velorin::Engine engine;
};

TEST_F(LessonRoadTest, TheVehicleReachesTownSpeedOnItsRoadAndPauseHaltsIt) {
    mainmenu::levlno = 12;
    ASSERT_TRUE(engine.loadSceneNow("gameplay").ok());
    // Gives the vehicle time to settle on its wheels before its distance from the marker is
    // measured.
    for (int frame = 0; frame < 60; ++frame) engine.runFrame();
    velorin::Object& vehicle = *engine.scene()->find("car/0");
    auto& controller = *vehicle.get<velorin::VehicleController>();
    const velorin::Object& marker = *engine.scene()->find("level12/startposin");
    const velorin::Vec3 start = marker.worldPosition();
    // Turns the forward axis, positive z, by the marker's rotation to get the direction of the
    // road at the start.
    const velorin::Vec3 ahead = velorin::rotate(marker.worldRotation(), {0, 0, 1});
    ASSERT_LT(velorin::length(vehicle.worldPosition() - start), 1.0f) << "settled on its marker";

    engine.service<velorin::DrivingInput>().setThrottle(1);
    const std::optional<double> reached =
        runUntil(20, [&] { return controller.speedKmh() >= 50; });
    ASSERT_TRUE(reached.has_value()) << "only " << controller.speedKmh() << " km/h";
    // 50 km/h is about 13.9 m/s, so these bounds allow an average acceleration between roughly 1.2
    // and 7 m/s².
    EXPECT_GT(*reached, 2.0);
    EXPECT_LT(*reached, 12.0);
    // Still in its lane, on the road, upright.
    const velorin::Vec3 driven = vehicle.worldPosition() - start;
    EXPECT_GT(velorin::dot(driven, ahead), 15);
    // The cross product on the ground plane is the sideways distance from the start line. With
    // ahead at (0, 0, 1) it comes down to driven.x.
    EXPECT_LT(std::abs(driven.x * ahead.z - driven.z * ahead.x), 1.5f);
    EXPECT_GT(vehicle.worldPosition().y, 0.2f);

    // The throttle would otherwise stay at 1 and work against the halt being timed.
    engine.service<velorin::DrivingInput>().release();
    auto& lesson = static_cast<gameplay&>(*gameplay::GM.get());
    lesson.pause();
    EXPECT_EQ(vehicle.get<velorin::RigidBody>()->drag(), 5.5f);
    // Pause must leave the engine's clock running: if it stood still, runUntil would reach neither
    // its limit nor a slower vehicle.
    const std::optional<double> stopped =
        runUntil(10, [&] { return controller.speedKmh() < 1; });
    ASSERT_TRUE(stopped.has_value()) << "still " << controller.speedKmh() << " km/h";
    EXPECT_LT(*stopped, 4.0);
    EXPECT_EQ(controller.maxEngineVolume(), 0.0f);

    lesson.resume();
    EXPECT_EQ(vehicle.get<velorin::RigidBody>()->drag(), 0.0f);
    EXPECT_EQ(controller.maxEngineVolume(), 1.0f);
    // The message is evaluated just when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engine.authoringErrors().empty()) << engine.authoringErrors().front();
}

}  // namespace
