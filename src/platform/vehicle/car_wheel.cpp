#include "platform/vehicle/car_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/vehicle/car_motion.h"

namespace velorin {

namespace {
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kDegreesPerRadian = 57.2957795130823f;
// Thinner than any tyre a scene would draw, so a zero or negative radius cannot spin wildly.
constexpr float kLeastRadius = 0.05f;
}  // namespace

const ClassInfo& CarWheel::describe() {
    static const ClassInfo info = ClassBuilder<CarWheel>("wheel")
                                      .field<&CarWheel::radius_>("radius", FieldKind::Float)
                                      .field<&CarWheel::steers_>("steers", FieldKind::Bool)
                                      .build();
    return info;
}

void CarWheel::onFrame() {
    const Object* parent = object().parent();
    const CarMotion* car = parent ? carAbove(*parent) : nullptr;
    if (!car) return;
    const float radius = std::isfinite(radius_) ? std::max(radius_, kLeastRadius) : kLeastRadius;
    const auto seconds = static_cast<float>(engine().clock().frameSeconds());
    // Kept within one turn, so the angle keeps its precision over a long drive.
    rolled_ = std::fmod(rolled_ + car->forwardSpeed() * seconds / radius, kTwoPi);
    const float steer = steers_ ? car->steering() : 0.0f;
    // Rolling forward turns the top of the wheel towards the car's front (+z): about +x.
    object().setLocalRotation(axisAngle({0, 1, 0}, steer * kDegreesPerRadian) *
                              axisAngle({1, 0, 0}, rolled_ * kDegreesPerRadian));
}

}  // namespace velorin
