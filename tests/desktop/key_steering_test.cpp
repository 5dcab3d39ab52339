#include "desktop/key_steering.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics_test_scene.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {
namespace {

struct Held {
    bool left = false, right = false;
    double seconds = 0;
};

// Feeds the keys frame by frame at `framesPerSecond`; the steering at the end.
float steerAfter(std::initializer_list<Held> spans, int framesPerSecond) {
    KeySteering steering;
    const float frame = 1.0f / static_cast<float>(framesPerSecond);
    for (const Held& held : spans)
        for (long k = 0; k < std::lround(held.seconds * framesPerSecond); ++k)
            steering.follow(held.left, held.right, frame);
    return steering.steer();
}

TEST(KeySteering, AHeldKeyTurnsTheWheelGraduallyAndALetGoOneBringsItBack) {
    const struct {
        const char* what;
        std::initializer_list<Held> spans;
        float steer;
    } cases[] = {
        {"a 0.15 s tap", {{false, true, 0.15}}, 0.2f},
        {"right held 0.375 s", {{false, true, 0.375}}, 0.5f},
        {"right held to full lock", {{false, true, 0.75}}, 1},
        {"right held past full lock", {{false, true, 2}}, 1},
        {"left held", {{true, false, 0.375}}, -0.5f},
        {"let go halfway back", {{false, true, 1}, {false, false, 0.125}}, 0.5f},
        {"let go to the centre", {{false, true, 1}, {false, false, 0.25}}, 0},
        {"the other key back to the centre", {{false, true, 1}, {true, false, 0.25}}, 0},
        {"the other key and beyond", {{false, true, 1}, {true, false, 0.625}}, -0.5f},
        {"both keys", {{false, true, 1}, {true, true, 0.25}}, 0},
    };
    // Within one frame's turn of the wheel, at every frame rate.
    for (const auto& c : cases)
        for (int framesPerSecond : {30, 60, 144})
            EXPECT_NEAR(steerAfter(c.spans, framesPerSecond), c.steer,
                        1.0f / (KeySteering::kSecondsToCentre * framesPerSecond) + 1e-4f)
                << c.what << " at " << framesPerSecond << " frames/s";
}

TEST(KeySteering, AFrameWithoutTimeChangesNothing) {
    KeySteering steering;
    steering.follow(false, true, 0.1f);
    const float turned = steering.steer();
    EXPECT_GT(turned, 0);
    EXPECT_FLOAT_EQ(steering.follow(true, false, 0), turned);
    EXPECT_FLOAT_EQ(steering.follow(true, false, std::nanf("")), turned);
    EXPECT_FLOAT_EQ(steering.follow(true, false, -1), turned);
}

// Where a car at 34 km/h heads 1 s after a 0.15 s tap of the right arrow (degrees off its
// lane) and how far it has moved across it, steering as `ramped` says: with the wheel turned
// by hand, or all or nothing.
struct AfterATap {
    float headingDegrees;
    float sideways;
};

AfterATap afterATap(bool ramped) {
    Engine engine;
    testing::setFrameRate(engine, 60);
    VehicleController* car = nullptr;
    testing::loadTestScene(engine, [&](Scene& scene) {
        testing::addGround(scene);
        Object& object = scene.create("car");
        object.setWorldPosition({0, 1, 0});
        car = &object.add<VehicleController>();
    });
    testing::runUntil(engine, 1.0);
    car->setSpeedKmh(34);
    DrivingInput& input = engine.service<DrivingInput>();
    input.setThrottle(0.3f);
    KeySteering steering;
    const double start = engine.clock().seconds();
    while (engine.clock().seconds() - start < 1) {
        const bool held = engine.clock().seconds() - start < 0.15;
        input.setSteer(ramped ? steering.follow(false, held, 1.0f / 60) : (held ? 1.0f : 0.0f));
        engine.runFrame();
    }
    const Vec3 ahead = car->forward();
    return {std::abs(std::atan2(ahead.x, ahead.z)) * 180 / 3.14159265f,
            std::abs(car->object().worldPosition().x)};
}

TEST(KeySteering, AShortTapAtTownSpeedIsASmallCorrectionNotALaneChange) {
    const AfterATap allOrNothing = afterATap(false);
    const AfterATap ramped = afterATap(true);
    EXPECT_LT(ramped.headingDegrees * 3, allOrNothing.headingDegrees);
    EXPECT_LT(ramped.sideways * 3, allOrNothing.sideways);
    // A second on, the car is still well inside a 3.5 m lane that it started in the middle of.
    EXPECT_LT(ramped.sideways, 0.4f);
    EXPECT_GT(allOrNothing.sideways, 1.2f) << "the all-or-nothing tap this mends";
}

}  // namespace
}  // namespace velorin
