#pragma once

#include "platform/vehicle/control_scheme.h"

namespace velorin {
class Behaviour;
}

/// Puts `scheme` in use for the rest of the run, through `owner`'s engine.
void chooseScheme(const velorin::Behaviour& owner, velorin::Scheme scheme);

/// The scheme buttons that the menu and the lesson both offer, for a behaviour class T that
/// derives from it and lists them among its operations.
template <class T>
class SchemeButtons {
public:
    void Steerng() { chooseScheme(self(), velorin::Scheme::Wheel); }
    void btns() { chooseScheme(self(), velorin::Scheme::Buttons); }
    void tilt() { chooseScheme(self(), velorin::Scheme::Tilt); }

private:
    const T& self() const { return static_cast<const T&>(*this); }
};
