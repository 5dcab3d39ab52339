#include "platform/traffic/crossing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/traffic/traffic_world.h"

namespace velorin {

const ClassInfo& Crossing::describe() {
    static const ClassInfo info = ClassBuilder<Crossing>("crossing")
                                      .field<&Crossing::length_>("length", FieldKind::Float)
                                      .field<&Crossing::width_>("width", FieldKind::Float)
                                      .field<&Crossing::every_>("every", FieldKind::Float)
                                      .field<&Crossing::open_>("open", FieldKind::Float)
                                      .field<&Crossing::whileShown_>("whileShown", FieldKind::Object)
                                      .operation<&Crossing::letcross>("letcross")
                                      .build();
    return info;
}

void Crossing::onEnable() { engine().service<TrafficWorld>().join(*this); }

void Crossing::onDisable() {
    engine().service<TrafficWorld>().leave(*this);
    walkers_ = 0;
}

void Crossing::letCross(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    const Ticks until = engine().clock().now() + secondsToTicks(seconds);
    openUntil_ = std::max(openUntil_, until);
}

bool Crossing::isOpen() const {
    const GameClock& clock = engine().clock();
    if (clock.now() < openUntil_) return true;
    if (const Object* shown = whileShown_.get(); shown && shown->active()) return true;
    if (!(every_ > 0) || !(open_ > 0)) return false;
    return std::fmod(clock.seconds(), static_cast<double>(every_)) < open_;
}

Vec3 Crossing::across() const { return rotate(object().worldRotation(), {0, 0, 1}); }

bool Crossing::covers(Vec3 point, float margin) const {
    const Vec3 off = point - centre();
    const Vec3 z = across();
    const Vec3 x = rotate(object().worldRotation(), {1, 0, 0});
    return std::abs(dot(off, z)) <= halfLength() + margin &&
           std::abs(dot(off, x)) <= halfWidth() + margin;
}

}  // namespace velorin
