#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_test_scene.h"
#include "platform/vehicle/car_lamp.h"
#include "platform/vehicle/car_wheel.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {
namespace {

using testing::addGround;
using testing::loadTestScene;
using testing::runUntil;
using testing::setField;

// A car on flat ground with a steered front wheel, a rear wheel, a brake lamp with its lit
// glass, and a loose wheel that belongs to no car.
struct Car {
    Engine engine;
    VehicleController* car = nullptr;
    CarWheel* front = nullptr;
    CarWheel* rear = nullptr;
    CarWheel* loose = nullptr;
    Object* brakeGlass = nullptr;

    Car() {
        loadTestScene(engine, [&](Scene& scene) {
            addGround(scene);
            Object& body = scene.create("car");
            body.setWorldPosition({0, 1, 0});
            car = &body.add<VehicleController>();
            const auto wheel = [&](const char* name, Object* parent, bool steers) {
                CarWheel& made = scene.create(name, parent).add<CarWheel>();
                setField(made, "radius", 0.4f);
                setField(made, "steers", steers);
                return &made;
            };
            front = wheel("front", &body, true);
            // Deeper in the car's tree, as a model's wheels are.
            rear = wheel("rear", &scene.create("model", &body), false);
            loose = wheel("loose", nullptr, true);
            CarLamp& lamp = scene.create("brakelamps", &body).add<CarLamp>();
            setField(lamp, "brake", true);
            brakeGlass = &scene.create("glass", &lamp.object());
            brakeGlass->hide();
        });
        runUntil(engine, 1.0);
    }
    DrivingInput& input() { return engine.service<DrivingInput>(); }
    // The wheel's axle in its car's frame: rolling leaves it be, steering swings it.
    static Vec3 axle(const CarWheel* wheel) {
        return rotate(wheel->object().localRotation(), {1, 0, 0});
    }
};

TEST(CarParts, WheelsRollAsFarAsTheCarGoesAndOnlyTheFrontOnesSteer) {
    Car car;
    car.input().setThrottle(1);
    runUntil(car.engine, 3.0);
    car.input().setThrottle(0);
    car.input().setSteer(1);
    const float before = car.rear->rolled();
    const double start = car.engine.clock().seconds();
    const float speed = car.car->forwardSpeed();
    runUntil(car.engine, start + 0.1);
    // A tenth of a second at about this speed turns a 0.4 m wheel by distance over radius.
    const float turned = std::remainder(car.rear->rolled() - before, 6.2831853f);
    EXPECT_GT(speed, 3.0f);
    EXPECT_NEAR(turned, speed * 0.1f / 0.4f, speed * 0.1f / 0.4f * 0.2f);
    // Steering right swings the front wheels' fronts towards the car's right (−x), their axles
    // forward on the left; the rear stay true.
    EXPECT_GT(Car::axle(car.front).z, 0.1f);
    EXPECT_NEAR(Car::axle(car.rear).z, 0, 1e-5f);
    // Rolling forward takes the top of the wheel towards the front (+z).
    const Vec3 top = rotate(car.rear->object().localRotation(), {0, 0.4f, 0});
    EXPECT_NEAR(top.z, 0.4f * std::sin(car.rear->rolled()), 1e-4f);
    EXPECT_EQ(car.loose->rolled(), 0.0f) << "a wheel of no car stays still";
}

TEST(CarParts, BrakeLampsLightOnlyWhileTheBrakeSlowsTheCar) {
    Car car;
    EXPECT_FALSE(car.brakeGlass->shown()) << "standing with no pedal";
    car.input().setThrottle(1);
    runUntil(car.engine, 3.0);
    EXPECT_FALSE(car.brakeGlass->shown()) << "driving on";
    car.input().setThrottle(0);
    car.input().setBrake(1);
    runUntil(car.engine, 3.2);
    EXPECT_TRUE(car.brakeGlass->shown()) << "braking";
    car.input().setBrake(0);
    runUntil(car.engine, 3.4);
    EXPECT_FALSE(car.brakeGlass->shown()) << "the pedal let go";
}

}  // namespace
}  // namespace velorin
