#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/class_info.h"
#include "platform/engine/object_ref.h"

namespace velorin {

/// One lamp of a car (a pair of headlamps, the tail lamps, an indicator): shows its children,
/// the lit glass, while one of its cues holds, and hides them otherwise; a scene authors them
/// hidden, so a lamp starts dark.
/// Cues: its `cover` is hidden (the unlit glass that a light switch takes away); the car it
/// belongs to brakes (`brake`); it was told to `flash` for some seconds, blinking.
class CarLamp : public BehaviourClass<CarLamp> {
public:
    /// The class "carlamp" with its fields `cover` (an object) and `brake`, and its operation
    /// `flash` (int seconds).
    static const ClassInfo& describe();

    /// Blinks for `seconds` from now (0 or less stops it), about one and a half times a second.
    void flash(int seconds);
    /// Whether the lamp is lit this frame.
    bool lit() const { return lit_; }

protected:
    void onFrame() override;

private:
    bool cued() const;
    void light(bool lit);

    ObjectRef cover_;
    bool brake_ = false;
    double flashUntil_ = 0;
    double flashFrom_ = 0;
    bool lit_ = false;
};

}  // namespace velorin
