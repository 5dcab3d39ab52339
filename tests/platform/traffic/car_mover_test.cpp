/*
 * Drives a traffic car in a small physics scene and checks how it answers its inputs. Some tests
 * make a single move and read back the clamped inputs; the others hold the same inputs over many
 * frames and look at speed, position, wheels and lamps. The limits are loose, since they test the
 * direction and rough size of a movement and not exact physics.
 */
#include "platform/traffic/car_mover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_test_scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_lamp.h"
#include "platform/vehicle/car_wheel.h"

namespace velorin {
namespace {

using testing::addGround;
using testing::loadTestScene;
using testing::runUntil;

// A traffic car with a model under it, as the scenes give it: a steered front wheel, a rear
// wheel and brake lamps with their lit glass.
struct Lot {
    // Owns the scene that the pointers below lead into; they are only borrowed and are of use as
    // long as this Lot exists.
    Engine engine;
    CarMover* car = nullptr;
    CarWheel* front = nullptr;
    CarWheel* rear = nullptr;
    Object* brakeGlass = nullptr;

    Lot() {
        loadTestScene(engine, [&](Scene& scene) {
            addGround(scene);
            Object& object = scene.create("traffic");
            object.setWorldPosition({0, 1, 0});
            car = &object.add<CarMover>();
            Object& model = scene.create("model", &object);
            front = &scene.create("front", &model).add<CarWheel>();
            testing::setField(*front, "steers", true);
            rear = &scene.create("rear", &model).add<CarWheel>();
            CarLamp& lamp = scene.create("brakelamps", &model).add<CarLamp>();
            testing::setField(lamp, "brake", true);
            brakeGlass = &scene.create("glass", &lamp.object());
            // Starts hidden, so that glass seen later was shown by the lamp.
            brakeGlass->hide();
        });
        // The car is created at a height of 1, so the engine runs for a while before a test begins
        // to drive.
        runUntil(engine, 1.0);
    }
    // Moves with the same values every step for `seconds`, as an axis-driven car does.
    void hold(float a, float f, float h, float s, double seconds) {
        // The inputs are given again before every frame until the clock reaches this tick.
        const Ticks end = engine.clock().now() + secondsToTicks(seconds);
        while (engine.clock().now() < end) {
            car->move(a, f, h, s);
            engine.runFrame();
        }
    }
};

TEST(CarMover, ClampsEachInputToItsOwnRange) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kNaN = std::nanf("");
    // The same number goes to all four inputs, which shows their ranges side by side: -0.5 becomes
    // 0 for acceleration, -0.5 for the foot brake, 0 for the hand brake and -0.5 for steering. The
    // foot brake thus runs from -1 to 0, and NaN becomes 0 everywhere.
    const struct {
        float given;
        MoverInputs clamped;
    } cases[] = {
        {0, {0, 0, 0, 0}},          {1, {1, 0, 1, 1}},          {-1, {0, -1, 0, -1}},
        {0.5f, {0.5f, 0, 0.5f, 0.5f}}, {-0.5f, {0, -0.5f, 0, -0.5f}}, {2, {1, 0, 1, 1}},
        {-2, {0, -1, 0, -1}},       {kInf, {1, 0, 1, 1}},       {-kInf, {0, -1, 0, -1}},
        {kNaN, {0, 0, 0, 0}},
    };
    Lot lot;
    for (const auto& c : cases) {
        lot.car->move(c.given, c.given, c.given, c.given);
        const MoverInputs& got = lot.car->lastInputs();
        EXPECT_EQ(got.acceleration, c.clamped.acceleration) << c.given;
        EXPECT_EQ(got.footBrake, c.clamped.footBrake) << c.given;
        EXPECT_EQ(got.handBrake, c.clamped.handBrake) << c.given;
        EXPECT_EQ(got.steering, c.clamped.steering) << c.given;
    }
}

TEST(CarMover, OneAxisGivesThrottleOneWayAndBrakeTheOther) {
    // What an axis-driven car passes: the vertical axis as both acceleration and foot brake.
    const struct {
        float v, h;
        MoverInputs clamped;
    } cases[] = {{1, 0, {1, 0, 0, 0}}, {-1, 0, {0, -1, 0, 0}}, {0.3f, -0.5f, {0.3f, 0, 0, -0.5f}},
                 {-0.7f, -0.5f, {0, -0.7f, 0, -0.5f}}};
    Lot lot;
    for (const auto& c : cases) {
        // With v at 0.3 the acceleration is 0.3 and the brake 0; with v at -0.7 the acceleration
        // is 0 and the brake -0.7. One axis can't press both pedals at once.
        lot.car->move(c.v, c.v, 0, c.h);
        const MoverInputs& got = lot.car->lastInputs();
        EXPECT_EQ(got.acceleration, c.clamped.acceleration) << c.v;
        EXPECT_EQ(got.footBrake, c.clamped.footBrake) << c.v;
        EXPECT_EQ(got.handBrake, 0.0f) << c.v;
        EXPECT_EQ(got.steering, c.clamped.steering) << c.v;
    }
}

TEST(CarMover, AccelerationDrivesForward) {
    Lot lot;
    lot.hold(1, 1, 0, 0, 3);
    EXPECT_GT(lot.car->forwardSpeed(), 5.0f);
    EXPECT_GT(lot.car->object().worldPosition().z, 5.0f);
}

TEST(CarMover, FootBrakeStopsAMovingCarThenReverses) {
    Lot lot;
    lot.hold(1, 1, 0, 0, 3);
    const float rolling = lot.car->forwardSpeed();
    // The same input first slows the car and then drives it backwards, so after 2 seconds the
    // speed need only be below 1 and may already be negative. The further 3 seconds must show real
    // movement back from that point.
    lot.hold(-1, -1, 0, 0, 2);
    EXPECT_GT(rolling, 8.0f);
    EXPECT_LT(lot.car->forwardSpeed(), 1.0f);
    const float stoppedAt = lot.car->object().worldPosition().z;
    lot.hold(-1, -1, 0, 0, 3);
    EXPECT_LT(lot.car->forwardSpeed(), -1.0f);
    EXPECT_LT(lot.car->object().worldPosition().z, stoppedAt - 1);
}

TEST(CarMover, TheHandBrakeStopsTheCar) {
    Lot lot;
    lot.hold(1, 1, 0, 0, 3);
    lot.hold(0, 0, 1, 0, 4);
    // Compared without its sign, as a car that rolls backwards hasn't stopped either.
    EXPECT_LT(std::abs(lot.car->forwardSpeed()), 0.3f);
}

TEST(CarMover, SteeringTurnsTheCar) {
    Lot lot;
    lot.hold(0.6f, 0.6f, 0, -0.5f, 4);
    // Left is +x.
    EXPECT_GT(lot.car->object().worldPosition().x, 1.0f);
}

// The model's wheels and lamps read the traffic car as they read the player's.
TEST(CarMover, ItsModelsWheelsRollAndSteerAndItsBrakeLampsLight) {
    Lot lot;
    lot.hold(1, 1, 0, 0.5f, 2);
    EXPECT_GT(std::abs(lot.rear->rolled()), 0.0f) << "the rear wheel rolls";
    // Steering right swings the front wheel's axle forward on its left; the rear stays true.
    EXPECT_GT(rotate(lot.front->object().localRotation(), {1, 0, 0}).z, 0.1f);
    // The rear wheel was never set to steer, so its axle must stay straight while the front one
    // turns.
    EXPECT_NEAR(rotate(lot.rear->object().localRotation(), {1, 0, 0}).z, 0, 1e-5f);
    EXPECT_FALSE(lot.brakeGlass->shown()) << "driving on";
    // Only the foot brake is pressed here, and in the next step nothing is, so the lamp must
    // follow the pedal both ways.
    lot.hold(0, -1, 0, 0, 0.3);
    EXPECT_TRUE(lot.brakeGlass->shown()) << "braking";
    lot.hold(0, 0, 0, 0, 0.3);
    EXPECT_FALSE(lot.brakeGlass->shown()) << "the pedal let go";
}

}  // namespace
}  // namespace velorin
