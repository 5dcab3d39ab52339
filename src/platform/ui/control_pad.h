#pragma once

#include <string>

#include "platform/common/result.h"
#include "platform/engine/class_info.h"
#include "platform/engine/component.h"

namespace velorin {

/// Which on-screen driving control or instrument a pad holds.
enum class PadPart {
    Steering,     ///< the steering of the current control scheme: arrows, wheel or tilt bar
    Pedals,       ///< brake and throttle
    Speedometer,  ///< the speed of the car being driven, as a dial
};

/// Marks where the window draws an on-screen driving control or instrument: inside the
/// object's screen rectangle, while the object is shown, so that the scene decides where they
/// sit and when they go (hiding the driving-controls group at a lesson's end takes them away).
class ControlPad : public ComponentClass<ControlPad> {
public:
    /// The class "controlpad" with its field `part` ("steering", "pedals" or "speedometer").
    static const ClassInfo& describe();

    /// The part, or an error naming the unknown one.
    Result<PadPart> part() const;
    /// Whether the part is known; for the scene loader.
    CheckResult check() const;

private:
    std::string part_ = "steering";
};

}  // namespace velorin
