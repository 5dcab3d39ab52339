#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_clock.h"
#include "platform/engine/object.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/driving_input.h"

namespace velorin {

namespace {
constexpr float kStepSeconds = 1.0f / GameClock::kPhysicsRate;
constexpr float kIdleRevs = 0.25f;
// Speed carries the engine most of the way up; a pressed throttle adds the rest.
constexpr float kSpeedRevs = 0.55f;
constexpr float kThrottleRevs = 0.2f;
// Revs settle in about a third of a second.
constexpr float kRevRate = 6;
// A held car rolls out on its drag and is then kept still on the hand brake.
constexpr float kHeldStillKmh = 1;
}  // namespace

const ClassInfo& VehicleController::describe() {
    static const ClassInfo info = [] {
        ClassBuilder<VehicleController> builder("vehicle");
        describeChassis(builder).field<&VehicleController::maxEngineVolume_>("maxEngineVolume",
                                                                            FieldKind::Float);
        return builder.build();
    }();
    return info;
}

float VehicleController::speedKmh() const {
    const RigidBody* chassis = object().get<RigidBody>();
    return chassis ? chassis->speed() * 3.6f : 0.0f;
}

void VehicleController::setSpeedKmh(float kmh) {
    const float metresPerSecond = std::isfinite(kmh) ? kmh / 3.6f : 0.0f;
    // Along the ground: a car standing a hair nose-down on its springs must not be given a
    // climb or a dive with its speed.
    Vec3 heading = forward();
    heading.y = 0;
    const float flat = length(heading);
    body().setLinearVelocity(flat > 0 ? heading * (metresPerSecond / flat) : forward() * metresPerSecond);
}

void VehicleController::setMaxEngineVolume(float volume) {
    maxEngineVolume_ = clampInput(volume, 0, 1);
    Engine& e = engine();
    if (e.tracing()) {
        const std::string path = object().path();
        e.emit("enginevolume", {{"obj", path}, {"value", static_cast<double>(maxEngineVolume_)}});
    }
}

void VehicleController::setHeld(Hold by, bool held) {
    const auto bit = static_cast<std::uint8_t>(by);
    holds_ = static_cast<std::uint8_t>(held ? holds_ | bit : holds_ & ~bit);
}

float VehicleController::engineVolume() const {
    return clampInput(maxEngineVolume_, 0, 1) * revs_;
}

void VehicleController::onPhysicsStep() {
    const DrivingInput& input = engine().service<DrivingInput>();
    const DriveCommand command =
        held() ? DriveCommand{0, 0, speedKmh() < kHeldStillKmh ? 1.0f : 0.0f, 0}
              : DriveCommand{input.throttle(), input.brake(), input.handBrake() ? 1.0f : 0.0f,
                             input.steer()};
    drive(command);
    const float topSpeed = topSpeedKmh() > 1 ? topSpeedKmh() : 1.0f;
    const float wanted = std::clamp(
        kIdleRevs + kSpeedRevs * speedKmh() / topSpeed + kThrottleRevs * command.throttle, 0.0f,
        1.0f);
    revs_ += (wanted - revs_) * (1 - std::exp(-kRevRate * kStepSeconds));
}

}  // namespace velorin
