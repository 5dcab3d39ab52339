/*
 * Turns scene-authored numbers into a raycast car on the object's rigid body and passes driving
 * commands to it. The car is built on first need, by enabling, driving or asking for the steering
 * lock, and then kept; disabling only takes it out of the physics world. The forward speed is read
 * afresh from the body for each command.
 */
#include "platform/vehicle/car_chassis.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/physics/bullet_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/raycast_car.h"

namespace velorin {

namespace {
constexpr float kCarMass = 1200;
constexpr Vec3 kCarSize{1.8f, 1.0f, 4.2f};
constexpr float kDegrees = 3.14159265358979f / 180;

// A scene may hold any number; a car is built only from sane ones.
float atLeast(float value, float least) { return std::isfinite(value) ? std::max(value, least) : least; }
float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

CarChassis::CarChassis() = default;

CarChassis::~CarChassis() = default;

RigidBody& CarChassis::body() {
    // A body already on the object keeps its own mass and size.
    if (RigidBody* existing = object().get<RigidBody>()) return *existing;
    RigidBody& made = object().add<RigidBody>();
    made.setMass(kCarMass);
    made.setSize(kCarSize);
    return made;
}

Vec3 CarChassis::forward() const { return rotate(object().worldRotation(), {0, 0, 1}); }

float CarChassis::forwardSpeed() const {
    // Projecting the velocity on the heading leaves out sideways sliding.
    const RigidBody* chassis = object().get<RigidBody>();
    return chassis ? dot(chassis->linearVelocity(), forward()) : 0.0f;
}

RaycastCar& CarChassis::car() {
    if (!car_) {
        // The fields are copied once, so changing them later leaves a built car as it is. Top
        // speed goes from km/h to m/s: 120 / 3.6 is about 33.3. In atLeast a non-finite or too
        // small value becomes the minimum, so a wheel radius of 0 becomes 0.05.
        const CarSetup setup{
            atLeast(topSpeed_, 0) / 3.6f,
            atLeast(engineForce_, 0),
            atLeast(brakeForce_, 0),
            atLeast(handBrakeForce_, 0),
            std::clamp(finiteOr(maxSteer_, 0), 0.0f, 80.0f) * kDegrees,
            atLeast(wheelRadius_, 0.05f),
            atLeast(track_, 0.1f),
            atLeast(wheelbase_, 0.1f),
            finiteOr(wheelHeight_, 0),
            atLeast(suspensionRest_, 0.01f),
            atLeast(suspensionStiffness_, 0.1f),
            atLeast(suspensionDamping_, 0),
            atLeast(grip_, 0),
        };
        car_ = std::make_unique<RaycastCar>(engine().service<PhysicsWorld>(), bulletBody(body()),
                                            setup);
    }
    return *car_;
}

// Reads 0 while no car exists, rather than building one from a const query.
float CarChassis::steering() const { return car_ ? car_->steering() : 0.0f; }

bool CarChassis::braking() const { return car_ && car_->braking(); }

void CarChassis::onEnable() { car().setInWorld(true); }

void CarChassis::onDisable() {
    if (car_) car_->setInWorld(false);
}

float CarChassis::steeringLock() { return car().steeringLock(forwardSpeed()); }

void CarChassis::drive(const DriveCommand& command) {
    car().drive(command, forwardSpeed());
}

}  // namespace velorin
