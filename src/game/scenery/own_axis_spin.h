#pragma once

namespace velorin {
class Object;
}  // namespace velorin

/// Which of an object's own axes a spinner turns about.
struct SpinAxes {
    bool x = false;
    bool y = false;
    bool z = false;
};

/// Turns `object` about each chosen axis of its own, x before y before z, each by `speed`
/// degrees per second of the last frame's game time, so that its motion does not depend on
/// the frame rate and a time scale of 0 holds it still.
void spinAboutOwnAxes(velorin::Object& object, SpinAxes axes, float speed);
