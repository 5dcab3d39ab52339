/*
 * Switches the scheme in use and emits a "scheme" event carrying its lowercase name.
 */
#include "platform/vehicle/control_scheme.h"

#include "platform/engine/engine.h"

namespace velorin {

std::string_view schemeName(Scheme scheme) {
    switch (scheme) {
        case Scheme::Buttons: return "buttons";
        case Scheme::Wheel: return "wheel";
        case Scheme::Tilt: return "tilt";
        case Scheme::Joystick: return "joystick";
    }
    // Reached only by a value outside the enumerators.
    return "buttons";
}

void ControlScheme::select(Scheme scheme) {
    current_ = scheme;
    engine_->emit("scheme", {{"value", schemeName(scheme)}});
}

}  // namespace velorin
