/*
 * Drives a simulated car on flat ground and checks its speed, path and engine sound. Each test
 * builds a Road, and most then set controls on the engine's DrivingInput service and run frames,
 * while the controller moves the car's RigidBody. Results are read back from the controller, the
 * body and the object's position. Controls stay where they were put until changed, so a test can
 * set them once and let time run.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event_sink.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_test_scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/driving_input.h"

namespace velorin {
namespace {

using testing::addGround;
using testing::loadTestScene;
using testing::runUntil;

// A car on a flat ground, settled on its wheels for a second before each test drives it.
struct Road {
    Engine engine;
    VehicleController* car = nullptr;

    explicit Road(Quat heading = {}) {
        loadTestScene(engine, [&](Scene& scene) {
            addGround(scene);
            Object& object = scene.create("car");
            object.setWorldPosition({0, 1, 0});
            object.setWorldRotation(heading);
            car = &object.add<VehicleController>();
        });
        // runUntil takes a point in game time, not a length of time. After this second of
        // settling, runUntil(engine, 3.0) drives for about two seconds.
        runUntil(engine, 1.0);
    }
    DrivingInput& input() { return engine.service<DrivingInput>(); }
    Object& object() { return car->object(); }
    // Runs until `done` holds or `limit` seconds pass; the game time it held at, if it did.
    template <class Done>
    std::optional<double> runUntilTrue(double limit, Done done) {
        const double start = engine.clock().seconds();
        // The condition is asked after each frame, never before the first, and the answer counts
        // seconds from this call. The frame that crosses the limit still counts.
        while (engine.clock().seconds() - start < limit) {
            engine.runFrame();
            if (done()) return engine.clock().seconds() - start;
        }
        return std::nullopt;
    }
};

TEST(VehicleController, ACarWithoutABodyGetsACarSizedOne) {
    Road road;
    // The scene adds no RigidBody, so the controller must have supplied this one.
    const RigidBody* body = road.object().get<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass(), 1200.0f);
    // Resting on its wheels, not on its box.
    EXPECT_GT(road.object().worldPosition().y, 0.55f);
    EXPECT_LT(road.car->speedKmh(), 0.5f);
}

TEST(VehicleController, FullThrottleReaches50KmhInAPlausibleTimeThenHaltingStopsIt) {
    Road road;
    road.input().setThrottle(1);
    const auto reached = road.runUntilTrue(30, [&] { return road.car->speedKmh() >= 50; });
    ASSERT_TRUE(reached.has_value());
    RecordProperty("secondsTo50", std::to_string(*reached));
    EXPECT_GT(*reached, 3.0);
    EXPECT_LT(*reached, 15.0);
    // Straight ahead along +z, still upright on its wheels.
    EXPECT_GT(road.object().worldPosition().z, 10.0f);
    EXPECT_NEAR(road.object().worldPosition().x, 0.0f, 0.5f);
    EXPECT_NEAR(road.object().worldPosition().y, 0.65f, 0.25f);

    // Halting takes three steps: throttle off, engine silent, and heavy drag on the body.
    road.input().setThrottle(0);
    road.car->setMaxEngineVolume(0);
    road.object().get<RigidBody>()->setDrag(5.5f);
    const auto stopped = road.runUntilTrue(5, [&] { return road.car->speedKmh() < 1; });
    ASSERT_TRUE(stopped.has_value());
    RecordProperty("secondsToHalt", std::to_string(*stopped));
    EXPECT_LT(*stopped, 2.0);
    EXPECT_EQ(road.car->engineVolume(), 0.0f);
}

TEST(VehicleController, TheTopSpeedHoldsOnTheFlat) {
    Road road;
    road.input().setThrottle(1);
    float fastest = 0;
    // The condition is never true, so this runs the whole 40 seconds and samples the speed after
    // each frame.
    road.runUntilTrue(40, [&] {
        fastest = std::max(fastest, road.car->speedKmh());
        return false;
    });
    // Within the bounce of the suspension.
    EXPECT_LE(fastest, 1.02f * road.car->topSpeedKmh());
    EXPECT_GT(fastest, 0.8f * road.car->topSpeedKmh());
}

TEST(VehicleController, SpeedIsTheBodySpeedTimes3Point6) {
    Road road;
    road.input().setThrottle(1);
    // Starts at 2 because settling has already used the first second.
    for (double t = 2; t <= 8; t += 2) {
        runUntil(road.engine, t);
        EXPECT_FLOAT_EQ(road.car->speedKmh(), road.object().get<RigidBody>()->speed() * 3.6f);
    }
}

TEST(VehicleController, SetSpeedDrivesAlongTheCarsHeading) {
    // Yaw turns +z towards +x, so 90 degrees means driving along +x. The dot product picks out the
    // speed along that heading: 42 km/h is 11.67 m/s.
    const struct {
        float yawDegrees;
        Vec3 along;
    } cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {-90, {-1, 0, 0}}};
    for (const auto& c : cases) {
        Road road(axisAngle({0, 1, 0}, c.yawDegrees));
        road.car->setSpeedKmh(42);
        EXPECT_NEAR(road.car->speedKmh(), 42.0f, 0.01f) << c.yawDegrees;
        const Vec3 v = road.object().get<RigidBody>()->linearVelocity();
        EXPECT_NEAR(dot(v, c.along), 42 / 3.6f, 0.01f) << c.yawDegrees;
        // NaN stops the car rather than leaving it at 42.
        road.car->setSpeedKmh(std::nanf(""));
        EXPECT_EQ(road.car->speedKmh(), 0.0f);
    }
}

TEST(VehicleController, BrakeStopsARollingCarThenReverses) {
    Road road;
    road.car->setSpeedKmh(40);
    // The brake stays at 1 throughout. From 11.1 m/s at about 7.8 m/s² the stop takes about 1.4 s;
    // after that the same pedal drives the car backwards.
    road.input().setBrake(1);
    const auto stopped =
        road.runUntilTrue(10, [&] { return road.car->forwardSpeed() < 0.5f; });
    ASSERT_TRUE(stopped.has_value());
    // About 0.8 g of braking from 40 km/h.
    EXPECT_LT(*stopped, 3.0);
    runUntil(road.engine, road.engine.clock().seconds() + 3);
    EXPECT_LT(road.car->forwardSpeed(), -1.0f);
    // Reverse is held to 20 km/h, which is 5.56 m/s, with a little slack; forwardSpeed() is signed
    // and in metres per second.
    EXPECT_GT(road.car->forwardSpeed(), -20 / 3.6f - 0.1f);
}

TEST(VehicleController, SteeringRightTurnsTowardsTheCarsRight) {
    // Multiplying x by the steer lets one check serve both turns: right must end below x = -1,
    // left above x = 1.
    for (float steer : {1.0f, -1.0f}) {
        Road road;
        road.car->setSpeedKmh(30);
        road.input().setThrottle(0.3f);
        road.input().setSteer(steer);
        runUntil(road.engine, 3.0);
        // The car's right is −x.
        EXPECT_LT(road.object().worldPosition().x * steer, -1.0f) << "steer " << steer;
        EXPECT_GT(road.car->speedKmh(), 10.0f);
    }
}

TEST(VehicleController, TheHandBrakeHaltsTheCar) {
    Road road;
    road.car->setSpeedKmh(50);
    road.input().setHandBrake(true);
    EXPECT_TRUE(road.runUntilTrue(8, [&] { return road.car->speedKmh() < 1; }).has_value());
}

// A paused lesson and an ended one may hold the car at once: it ignores the controls, rolls
// out on the halt's drag and stands, and drives again only once both let go.
TEST(VehicleController, AHeldCarIgnoresTheControlsUntilEveryHolderLetsGo) {
    using Hold = VehicleController::Hold;
    Road road;
    road.car->setSpeedKmh(30);
    road.input().setThrottle(1);
    road.input().setSteer(1);
    road.object().get<RigidBody>()->setDrag(5.5f);
    // Throttle and steering stay at full from here to the end, so the standstill comes from the
    // holds and the drag.
    road.car->setHeld(Hold::Pause, true);
    road.car->setHeld(Hold::End, true);
    EXPECT_TRUE(road.runUntilTrue(20, [&] { return road.car->speedKmh() < 0.5f; }).has_value());
    const Vec3 stood = road.object().worldPosition();
    runUntil(road.engine, road.engine.clock().seconds() + 3);
    EXPECT_LT(length(road.object().worldPosition() - stood), 0.05f) << "it stands on full throttle";
    // The two holds are kept apart, so dropping Pause leaves End in force.
    road.car->setHeld(Hold::Pause, false);
    EXPECT_TRUE(road.car->held());
    runUntil(road.engine, road.engine.clock().seconds() + 2);
    EXPECT_LT(road.car->speedKmh(), 0.5f) << "the end still holds it";
    road.car->setHeld(Hold::End, false);
    // The drag must go too, or it would work against the throttle in the speed check below.
    road.object().get<RigidBody>()->setDrag(0);
    EXPECT_FALSE(road.car->held());
    runUntil(road.engine, road.engine.clock().seconds() + 2);
    EXPECT_GT(road.car->speedKmh(), 10.0f);
}

// Two fresh engines get the same controls for the same time. The end positions are compared
// exactly, with no tolerance, so even a rounding difference between the runs fails.
TEST(VehicleController, DrivingIsDeterministic) {
    std::vector<Vec3> ends;
    for (int run = 0; run < 2; ++run) {
        Road road;
        road.input().setThrottle(1);
        road.input().setSteer(0.4f);
        runUntil(road.engine, 6.0);
        ends.push_back(road.object().worldPosition());
    }
    EXPECT_EQ(ends[0], ends[1]);
}

class VolumeLog : public EventSink {
public:
    void record(std::string_view event, std::span<const EventField> fields) override {
        if (event == "enginevolume")
            values.push_back(std::get<double>(fields[1].value));
    }
    std::vector<double> values;
};

TEST(VehicleController, EngineVolumeFollowsTheRevsUpToItsMaximum) {
    Road road;
    VolumeLog log;
    road.engine.setEventSink(&log);
    road.car->setMaxEngineVolume(0.6f);
    const float idle = road.car->engineVolume();
    EXPECT_GT(idle, 0.0f);
    road.input().setThrottle(1);
    float loudest = 0;
    road.runUntilTrue(20, [&] {
        loudest = std::max(loudest, road.car->engineVolume());
        return false;
    });
    EXPECT_GT(loudest, idle);
    EXPECT_LE(loudest, 0.6f);
    road.car->setMaxEngineVolume(0);
    EXPECT_EQ(road.car->engineVolume(), 0.0f);
    road.car->setMaxEngineVolume(0);
    road.car->setMaxEngineVolume(7);
    EXPECT_EQ(road.car->maxEngineVolume(), 1.0f);
    // The four calls are logged, the repeated 0 included, and 7 is logged as the 1 it was cut to.
    // The first value is written 0.6f because a float 0.6 widened to double is not equal to the
    // double 0.6.
    EXPECT_THAT(log.values, ::testing::ElementsAre(0.6f, 0.0, 0.0, 1.0));
}

TEST(VehicleController, AHiddenCarTakesNoPartAndDrivesAgainWhenShown) {
    Road road;
    road.object().hide();
    road.input().setThrottle(1);
    // Throttle is full for these two seconds and stays so, which is why the car needs no new input
    // once shown.
    runUntil(road.engine, 3.0);
    EXPECT_LT(road.car->speedKmh(), 0.5f);
    road.object().show();
    runUntil(road.engine, 6.0);
    EXPECT_GT(road.car->speedKmh(), 20.0f);
}

}  // namespace
}  // namespace velorin
