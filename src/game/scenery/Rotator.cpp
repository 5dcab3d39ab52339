/*
 * Turns its object about the vertical axis by steps shaped by a curve from the scene. The curve is
 * built once at the start; each frame then adds to the elapsed time, samples the curve there and
 * adds the scaled value to the current yaw.
 */
#include "game/scenery/Rotator.h"

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

using velorin::FieldKind;

const velorin::ClassInfo& Rotator::describe() {
    static const velorin::ClassInfo info = velorin::ClassBuilder<Rotator>("Rotator")
                                               .field<&Rotator::curve>("curve", FieldKind::FloatList)
                                               .field<&Rotator::speed>("speed", FieldKind::Float)
                                               .build();
    return info;
}

void Rotator::onStart() {
    // A curve the scene drew wrongly leaves the turntable standing still.
    velorin::Result<AnimationCurve> drawn = AnimationCurve::fromPairs(curve);
    if (drawn)
        shape_ = std::move(drawn).value();
    else
        reportAuthoringError("curve " + drawn.error().message);
}

void Rotator::onFrame() {
    time += static_cast<float>(engine().clock().frameSeconds());
    const float step = shape_.at(time) * speed;
    velorin::Object& self = object();
    const float yaw = velorin::yawDegrees(self.worldRotation());
    // Pitch and roll are written as 0, so a tilted object is set upright. A yaw of 90 with a step
    // of 2 becomes 92.
    self.setWorldRotation(velorin::fromEuler({0, yaw + step, 0}));
}
