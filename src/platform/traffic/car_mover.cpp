#include "platform/traffic/car_mover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/game_clock.h"
#include "platform/engine/object.h"
#include "platform/vehicle/driving_input.h"

namespace velorin {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;
// Reverse is a crawl, as in a parking manoeuvre.
constexpr float kReverseShare = 0.3f;
// Rolling resistance and engine braking when no pedal is pressed, m/s².
constexpr float kCoastDeceleration = 0.4f;
// Slower than this, a brake pedal stops the car instead of reversing it.
constexpr float kStillSpeed = 0.05f;

// A scene may hold any number; the car moves only on sane ones.
float atLeast(float value, float least) {
    return std::isfinite(value) ? std::max(value, least) : least;
}

// Moves `speed` towards `target` by at most `step`.
float approach(float speed, float target, float step) {
    return speed < target ? std::min(speed + step, target) : std::max(speed - step, target);
}

}  // namespace

const ClassInfo& CarMover::describe() {
    static const ClassInfo info =
        ClassBuilder<CarMover>("carmover")
            .field<&CarMover::topSpeed_>("topSpeed", FieldKind::Float)
            .field<&CarMover::acceleration_>("acceleration", FieldKind::Float)
            .field<&CarMover::braking_>("braking", FieldKind::Float)
            .field<&CarMover::maxSteer_>("maxSteer", FieldKind::Float)
            .field<&CarMover::wheelbase_>("wheelbase", FieldKind::Float)
            .build();
    return info;
}

void CarMover::move(float acceleration, float footBrake, float handBrake, float steering) {
    last_ = MoverInputs{clampInput(acceleration, 0, 1), clampInput(footBrake, -1, 0),
                        clampInput(handBrake, 0, 1), clampInput(steering, -1, 1)};
}

Vec3 CarMover::forward() const { return rotate(object().worldRotation(), {0, 0, 1}); }

float CarMover::nextSpeed(float seconds) const {
    const float top = atLeast(topSpeed_, 0) / 3.6f;
    const float accelerate = atLeast(acceleration_, 0) * seconds;
    const float brake = atLeast(braking_, 0) * seconds;
    const float pedal = -last_.footBrake;
    float speed = speed_;
    if (last_.handBrake > 0) speed = approach(speed, 0, last_.handBrake * brake);
    if (pedal > 0 && speed > kStillSpeed) return approach(speed, 0, pedal * brake);
    if (pedal > 0) return approach(speed, -top * kReverseShare, pedal * accelerate);
    if (last_.acceleration > 0 && last_.handBrake == 0)
        return approach(speed, top, last_.acceleration * accelerate);
    return approach(speed, 0, kCoastDeceleration * seconds);
}

float CarMover::steering() const { return -steerAngle(); }

bool CarMover::braking() const { return last_.footBrake < 0 && speed_ > kStillSpeed; }

float CarMover::steerAngle() const {
    return std::clamp(maxSteer_, 0.0f, 80.0f) * kDegrees * last_.steering;
}

void CarMover::onPhysicsStep() {
    constexpr float kStep = 1.0f / GameClock::kPhysicsRate;
    speed_ = nextSpeed(kStep);
    if (speed_ == 0) return;
    // A bicycle: the yaw rate is speed × tan(steer angle) / wheelbase; steering left (negative)
    // turns the nose towards +x, a growing yaw.
    const float turn = -speed_ * std::tan(steerAngle()) / atLeast(wheelbase_, 0.1f) * kStep;
    Object& car = object();
    const Quat heading = normalised(axisAngle({0, 1, 0}, turn / kDegrees) * car.worldRotation());
    car.setWorldRotation(heading);
    car.setWorldPosition(car.worldPosition() + rotate(heading, {0, 0, speed_ * kStep}));
}

}  // namespace velorin
