#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/route_driver.h"
#include "platform/engine/object.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {

namespace {

// It aims at a point on the lane this far ahead: at least a few car lengths, further at speed,
// so that it settles into the lane without weaving.
constexpr float kLeastLookAhead = 8;
constexpr float kLookAheadSeconds = 1.2f;
// Steering per radian of heading error; a little under a radian turns the wheel fully.
constexpr float kSteerPerRadian = 1.5f;
// Throttle per km/h below the wanted speed, and a little held to keep rolling at it.
constexpr float kThrottlePerKmh = 0.08f;
constexpr float kHoldThrottle = 0.05f;
// It brakes only when this far over the wanted speed, so that it never fights its own throttle.
constexpr float kBrakeMarginKmh = 3;
constexpr float kBrakePerKmh = 0.1f;
// Below this it counts as stopped: the foot brake would reverse, so the hand brake holds it.
constexpr float kStoppedKmh = 1;

float steerFor(const CarReading& car, float laneX) {
    const float heading = std::atan2(car.forward.x, car.forward.z);
    const float lookAhead =
        std::max(kLeastLookAhead, kLookAheadSeconds * std::abs(car.forwardKmh) / 3.6f);
    const float towardsLane = std::atan2(laneX - car.position.x, lookAhead);
    // Turning towards +x is turning left, which is negative steering.
    return std::clamp(-kSteerPerRadian * wrapRadians(towardsLane - heading), -1.0f, 1.0f);
}

}  // namespace

Autopilot::Autopilot(Engine& engine) : engine_(&engine) {
    engine.addSystem(*this, SystemOrder::Steering);
}

Autopilot::~Autopilot() { engine_->removeSystem(*this); }

void Autopilot::engageRoute(Object& vehicle, RouteDriver driver) {
    engage(vehicle, 0, 0);
    route_ = std::make_unique<RouteDriver>(std::move(driver));
}

void Autopilot::engage(Object& vehicle, float laneX, float speedKmh) {
    route_.reset();
    vehicle_ = ObjectRef(&vehicle);
    laneX_ = laneX;
    speedKmh_ = std::max(speedKmh, 0.0f);
    engaged_ = true;
}

void Autopilot::disengage() {
    engaged_ = false;
    route_.reset();
    vehicle_ = ObjectRef();
    engine_->service<DrivingInput>().release();
}

DriveCommand Autopilot::controlsFor(const CarReading& car, float laneX, float speedKmh) {
    DriveCommand controls;
    controls.steer = steerFor(car, laneX);
    if (speedKmh <= 0) {
        if (car.forwardKmh > kStoppedKmh) controls.brake = 1;
        else controls.handBrake = 1;
        return controls;
    }
    const float shortBy = speedKmh - car.forwardKmh;
    controls.throttle = std::clamp(kHoldThrottle + kThrottlePerKmh * shortBy, 0.0f, 1.0f);
    controls.brake = std::clamp(kBrakePerKmh * (-shortBy - kBrakeMarginKmh), 0.0f, 1.0f);
    if (controls.brake > 0) controls.throttle = 0;
    return controls;
}

void Autopilot::physicsStep(double) {
    if (!engaged_) return;
    Object* vehicle = vehicle_.get();
    VehicleController* controller = vehicle ? vehicle->get<VehicleController>() : nullptr;
    // A reloaded scene or a hidden car leaves nothing to drive.
    if (!controller || !vehicle->active()) {
        disengage();
        return;
    }
    const CarReading reading{vehicle->worldPosition(), controller->forward(),
                             controller->forwardSpeed() * 3.6f};
    const DriveCommand controls =
        route_ ? routeControls(reading, *controller) : controlsFor(reading, laneX_, speedKmh_);
    DrivingInput& input = engine_->service<DrivingInput>();
    input.setThrottle(controls.throttle);
    input.setSteer(controls.steer);
    input.setBrake(controls.brake);
    input.setHandBrake(controls.handBrake > 0);
}

DriveCommand Autopilot::routeControls(const CarReading& reading, VehicleController& controller) {
    const DriverView view{&reading, controller.steeringLock(), controller.wheelbase(),
                          engine_->clock().seconds()};
    return route_->step(view);
}

}  // namespace velorin
