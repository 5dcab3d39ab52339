/*
 * Tests the autopilot at two levels. The first tests feed made-up car readings to its pure control
 * function and look at the steering and pedals that come back, with no engine involved. The later
 * ones put a real car on flat ground through the Drive fixture, engage the autopilot, run the
 * engine to given times and then look at where the car is and what the shared driving input holds.
 */
#include "app/autopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_test_scene.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {
namespace {

using testing::addGround;
using testing::loadTestScene;
using testing::runUntil;

// A reading at z 0 with the heading turned about the vertical axis: yaw 0 looks along +z, and a
// positive yaw swings it towards larger x.
CarReading headingDegrees(float x, float yaw, float kmh) {
    return {{x, 0.6f, 0}, rotate(axisAngle({0, 1, 0}, yaw), {0, 0, 1}), kmh};
}

TEST(Autopilot, SteersTowardsTheLaneAndStraightensUpOnIt) {
    // The car's right is −x, so reaching a lane at larger x is a left (negative) turn.
    const struct {
        // The lane lies at x 0 in these rows, so this is also the offset from it.
        float x;
        float yaw;
        // The sign the steering must have, positive being right; 0 marks the row where full lock
        // to either side will do.
        int sign;
    } cases[] = {
        {-3, 0, -1}, {3, 0, 1},          // beside the lane, heading along it
        {0, 20, 1},  {0, -20, -1},       // on it, angled off it
        {-3, 60, 1},                     // closing in on it too steeply: ease off
        {0, 180, 0},                     // on it, facing the wrong way: any full lock
    };
    for (const auto& c : cases) {
        const DriveCommand controls =
            Autopilot::controlsFor(headingDegrees(c.x, c.yaw, 30), 0, 30);
        const std::string where = "x " + std::to_string(c.x) + " yaw " + std::to_string(c.yaw);
        if (c.sign == 0) {
            EXPECT_EQ(std::abs(controls.steer), 1.0f) << where;
        } else {
            // Multiplying by the sign lets one comparison serve both sides: a steer of -0.3 with
            // sign -1 gives 0.3 and passes, while a steer too weak to matter fails.
            EXPECT_GT(controls.steer * static_cast<float>(c.sign), 0.05f) << where;
        }
        EXPECT_LE(std::abs(controls.steer), 1.0f) << where;
    }
    // On a lane far from the origin the steering is exactly zero, so it depends on the offset from
    // the lane and not on x itself.
    EXPECT_EQ(Autopilot::controlsFor(headingDegrees(400, 0, 30), 400, 30).steer, 0.0f);
}

TEST(Autopilot, HoldsTheSpeedWithThrottleAndBrakeNeverBoth) {
    const struct {
        float kmh;
        float wanted;
        bool throttle;
        bool brake;
        bool handBrake;
    } cases[] = {
        {0, 30, true, false, false},   {25, 30, true, false, false},
        {30, 30, true, false, false},  // a little throttle keeps it rolling
        {32, 30, false, false, false}, {45, 30, false, true, false},
        {-5, 30, true, false, false},  // rolling back: drive forward, never reverse harder
        {20, 0, false, true, false},   {0.5f, 0, false, false, true},
    };
    for (const auto& c : cases) {
        // The car sits on its lane and faces along it, so the speeds alone differ between rows.
        const DriveCommand controls =
            Autopilot::controlsFor(headingDegrees(0, 0, c.kmh), 0, c.wanted);
        const std::string what = std::to_string(c.kmh) + " for " + std::to_string(c.wanted);
        // Only whether a pedal is pressed is compared here, not how far; 32 for 30 expects neither
        // pedal, leaving the car to coast.
        EXPECT_EQ(controls.throttle > 0, c.throttle) << what;
        EXPECT_EQ(controls.brake > 0, c.brake) << what;
        EXPECT_EQ(controls.handBrake, c.handBrake ? 1.0f : 0.0f) << what;
    }
    // Far from the wanted speed the pedals saturate: 30 km/h too slow gives full throttle, 50 too
    // fast gives full brake.
    EXPECT_EQ(Autopilot::controlsFor(headingDegrees(0, 0, 0), 0, 30).throttle, 1.0f);
    EXPECT_EQ(Autopilot::controlsFor(headingDegrees(0, 0, 80), 0, 30).brake, 1.0f);
}

// A car on flat ground, settled on its wheels, driven by an autopilot.
struct Drive {
    explicit Drive(Vec3 start, float yaw = 0) : autopilot(engine) {
        loadTestScene(engine, [&](Scene& scene) {
            addGround(scene);
            Object& object = scene.create("car");
            object.setWorldPosition(start);
            object.setWorldRotation(axisAngle({0, 1, 0}, yaw));
            car = &object.add<VehicleController>();
        });
        runUntil(engine, 1.0);
    }
    float laneOffset(float laneX) const { return car->object().worldPosition().x - laneX; }
    float yaw() const { return yawDegrees(car->object().worldRotation()); }

    // Declared before the autopilot because members are initialised in this order and the
    // autopilot is constructed from the engine.
    Engine engine;
    Autopilot autopilot;
    VehicleController* car = nullptr;
};

// The last row repeats the first one's 2.2 m shift 800 m from the origin, where floats are
// coarser, and at a lower speed.
TEST(Autopilot, DrivesIntoItsLaneAndHoldsTheSpeedWithRealPhysics) {
    const struct {
        float x;
        float yaw;
        float lane;
        float kmh;
    } cases[] = {
        {0, 0, -2.2f, 30}, {-4, 0, 0, 30}, {3, 15, 0, 30}, {0, -25, 1, 45}, {800, 0, 797.8f, 20},
    };
    for (const auto& c : cases) {
        Drive drive({c.x, 1, 0}, c.yaw);
        drive.autopilot.engage(drive.car->object(), c.lane, c.kmh);
        ASSERT_TRUE(drive.autopilot.engaged());
        // Times count from the engine's start and the fixture has used the first second, so this
        // leaves 15 s to reach the lane.
        runUntil(drive.engine, 16);
        const std::string what = "from x " + std::to_string(c.x) + " yaw " +
                                 std::to_string(c.yaw) + " to lane " + std::to_string(c.lane);
        EXPECT_NEAR(drive.laneOffset(c.lane), 0.0f, 0.2f) << what;
        EXPECT_NEAR(drive.yaw(), 0.0f, 2.0f) << what;
        EXPECT_NEAR(drive.car->forwardSpeed() * 3.6f, c.kmh, 2.0f) << what;
        // Once in the lane it stays there: no weaving.
        float widest = 0;
        // Half seconds are exact in binary, so the loop takes sixteen samples and the last falls
        // on 24.
        for (double t = 16.5; t <= 24; t += 0.5) {
            runUntil(drive.engine, t);
            widest = std::max(widest, std::abs(drive.laneOffset(c.lane)));
        }
        EXPECT_LT(widest, 0.2f) << what;
    }
}

TEST(Autopilot, ASpeedOfNoughtStopsTheCarAndHoldsIt) {
    Drive drive({0, 1, 0});
    drive.car->setSpeedKmh(40);
    drive.autopilot.engage(drive.car->object(), 0, 0);
    runUntil(drive.engine, 5);
    // With yaw 0 the car travels along z, so z alone shows whether it creeps during the next five
    // seconds.
    const float stoppedAt = drive.car->object().worldPosition().z;
    EXPECT_LT(drive.car->speedKmh(), 0.5f);
    runUntil(drive.engine, 10);
    EXPECT_NEAR(drive.car->object().worldPosition().z, stoppedAt, 0.05f);
    EXPECT_TRUE(drive.engine.service<DrivingInput>().handBrake());
}

TEST(Autopilot, LetsGoWhenDisengagedOrWhenItsCarIsGone) {
    for (const bool destroyCar : {false, true}) {
        Drive drive({0, 1, 0});
        drive.autopilot.engage(drive.car->object(), 0, 30);
        runUntil(drive.engine, 3);
        const DrivingInput& input = drive.engine.service<DrivingInput>();
        // The throttle must be pressed beforehand, or finding it at zero later would prove
        // nothing.
        EXPECT_GT(input.throttle(), 0.0f);
        if (destroyCar)
            drive.car->object().destroy();
        else
            drive.autopilot.disengage();
        // A tenth of a second more lets the engine step after the change; the checks below leave
        // the car pointer alone, since one of the two passes destroys its object.
        runUntil(drive.engine, 3.1);
        EXPECT_FALSE(drive.autopilot.engaged()) << destroyCar;
        EXPECT_EQ(input.throttle(), 0.0f) << destroyCar;
        EXPECT_EQ(input.steer(), 0.0f) << destroyCar;
        EXPECT_EQ(input.brake(), 0.0f) << destroyCar;
    }
}

TEST(Autopilot, TheSameStartDrivesTheSameWay) {
    Vec3 ends[2];
    for (Vec3& end : ends) {
        // Each pass builds its own engine and scene, so nothing carries over from the first run to
        // the second.
        Drive drive({2, 1, 0}, 10);
        drive.autopilot.engage(drive.car->object(), 0, 30);
        runUntil(drive.engine, 12);
        end = drive.car->object().worldPosition();
    }
    // Compared exactly, without a tolerance, because the same steps from the same start must give
    // identical floats.
    EXPECT_EQ(ends[0].x, ends[1].x);
    EXPECT_EQ(ends[0].z, ends[1].z);
}

}  // namespace
}  // namespace velorin
