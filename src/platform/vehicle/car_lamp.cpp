/*
 * Checks the cues each frame and shows or hides the lamp's children to match. A flash only records
 * a time window on the engine clock, which the next frame's check reads.
 */
#include "platform/vehicle/car_lamp.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/vehicle/car_motion.h"

namespace velorin {

namespace {
// An indicator's rhythm: 0.35 s on, 0.35 s off.
constexpr double kBlinkHalf = 0.35;
}  // namespace

const ClassInfo& CarLamp::describe() {
    static const ClassInfo info = ClassBuilder<CarLamp>("carlamp")
                                      .field<&CarLamp::cover_>("cover", FieldKind::Object)
                                      .field<&CarLamp::brake_>("brake", FieldKind::Bool)
                                      .operation<&CarLamp::flash>("flash")
                                      .build();
    return info;
}

void CarLamp::flash(int seconds) {
    flashFrom_ = engine().clock().seconds();
    flashUntil_ = flashFrom_ + seconds;
}

bool CarLamp::cued() const {
    if (const Object* cover = cover_.get(); cover && !cover->shown()) return true;
    if (brake_) {
        const CarMotion* car = carAbove(object());
        if (car && car->braking()) return true;
    }
    // The phase is the time since the flash began, modulo 0.7 s: 0.5 s in is dark, 0.8 s in leaves
    // 0.1 and is lit again.
    const double now = engine().clock().seconds();
    // On first, so a press is seen at once.
    return now < flashUntil_ && std::fmod(now - flashFrom_, 2 * kBlinkHalf) < kBlinkHalf;
}

void CarLamp::light(bool lit) {
    // Children are touched only on a change, so one shown or hidden elsewhere stays so until the
    // lamp next switches.
    if (lit == lit_) return;
    lit_ = lit;
    for (Object* glass : object().children()) glass->setShown(lit);
}

void CarLamp::onFrame() { light(cued()); }

}  // namespace velorin
