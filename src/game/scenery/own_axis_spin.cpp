/*
 * Scales a speed in degrees per second by the last frame's time and applies that angle to the
 * chosen axes in turn.
 */
#include "game/scenery/own_axis_spin.h"

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace {
// Each frame multiplies onto the stored rotation, so rounding errors would build up without the
// normalising.
void turnAbout(velorin::Object& object, velorin::Vec3 ownAxis, float degrees) {
    // Multiplying on the right turns about the object's own axis, not its parent's.
    object.setLocalRotation(
        velorin::normalised(object.localRotation() * velorin::axisAngle(ownAxis, degrees)));
}
}  // namespace

void spinAboutOwnAxes(velorin::Object& object, SpinAxes axes, float speed) {
    // At speed 90, a frame of 0.02 seconds gives 1.8 degrees.
    const float degrees = speed * static_cast<float>(object.engine().clock().frameSeconds());
    // The order shows once several axes are chosen: the y turn is about the axis as the x turn
    // left it.
    if (axes.x) turnAbout(object, {1, 0, 0}, degrees);
    if (axes.y) turnAbout(object, {0, 1, 0}, degrees);
    if (axes.z) turnAbout(object, {0, 0, 1}, degrees);
}
