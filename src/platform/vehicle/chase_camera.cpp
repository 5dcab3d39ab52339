#include "platform/vehicle/chase_camera.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace velorin {

namespace {
constexpr float kRadiansToDegrees = 180 / 3.14159265358979f;

// The rotation that turns +z towards `direction`, keeping the camera upright.
Quat lookAlong(Vec3 direction) {
    const float yaw = std::atan2(direction.x, direction.z);
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    const float pitch = std::atan2(-direction.y, flat);
    return axisAngle({0, 1, 0}, yaw * kRadiansToDegrees) *
           axisAngle({1, 0, 0}, pitch * kRadiansToDegrees);
}
}  // namespace

const ClassInfo& ChaseCamera::describe() {
    static const ClassInfo info = ClassBuilder<ChaseCamera>("chasecamera")
                                      .field<&ChaseCamera::target_>("target", FieldKind::Object)
                                      .field<&ChaseCamera::targets_>("targets", FieldKind::ObjectList)
                                      .field<&ChaseCamera::height_>("height", FieldKind::Float)
                                      .field<&ChaseCamera::distance_>("distance", FieldKind::Float)
                                      .field<&ChaseCamera::smoothing_>("smoothing", FieldKind::Float)
                                      .build();
    return info;
}

void ChaseCamera::setView(float height, float distance) {
    if (!std::isfinite(height) || !std::isfinite(distance)) return;
    if (height == height_ && distance == distance_) return;
    height_ = height;
    distance_ = distance;
    engine().emit("camera", {{"height", static_cast<double>(height_)},
                             {"distance", static_cast<double>(distance_)}});
}

const Object* ChaseCamera::currentTarget() const {
    for (const ObjectRef& candidate : targets_)
        if (const Object* object = candidate.get(); object && object->active()) return object;
    // A camera that follows only some cars (a level camera of one mode) stays where it was
    // placed while none of them is about.
    if (!targets_.empty() && !target_) return nullptr;
    return need(target_);
}

void ChaseCamera::onLateFrame() {
    const Object* target = currentTarget();
    if (target && seat_)
        sit(*target);
    else if (target)
        follow(*target);
}

// Rigidly in the seat: the eyes move with the car, and easing would put them outside it.
// Behind it again, the camera jumps back to its place instead of easing out of the car.
void ChaseCamera::sit(const Object& target) {
    const Quat rotation = target.worldRotation();
    object().setWorldPosition(target.worldPosition() + rotate(rotation, kSeatEye));
    object().setWorldRotation(rotation);
    placed_ = false;
}

void ChaseCamera::follow(const Object& target) {
    const Vec3 aim = target.worldPosition();
    // Behind along the target's heading on the ground, whatever its pitch or roll.
    Vec3 heading = rotate(target.worldRotation(), {0, 0, 1});
    heading.y = 0;
    const float flat = length(heading);
    heading = flat > 1e-4f ? heading * (1 / flat) : Vec3{0, 0, 1};
    const Vec3 wanted = aim - heading * distance_ + Vec3{0, height_, 0};
    Vec3 at = wanted;
    if (placed_ && std::isfinite(smoothing_) && smoothing_ > 0) {
        const auto seconds = static_cast<float>(engine().clock().frameSeconds());
        const Vec3 from = object().worldPosition();
        at = from + (wanted - from) * (1 - std::exp(-smoothing_ * seconds));
    }
    placed_ = true;
    object().setWorldPosition(at);
    if (length(aim - at) > 1e-4f) object().setWorldRotation(lookAlong(aim - at));
}

}  // namespace velorin
