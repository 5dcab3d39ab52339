#pragma once

#include <string_view>

namespace velorin {

class Engine;

/// The on-screen driving controls a player can choose.
enum class Scheme {
    Buttons,   ///< touch-screen buttons
    Wheel,     ///< a steering wheel on the screen
    Tilt,      ///< tilting the device
    Joystick,  ///< an on-screen stick; offered by the package, never chosen by the game
};

/// The name of a scheme as the trace spells it: "buttons", "wheel", "tilt" or "joystick".
std::string_view schemeName(Scheme scheme);

/// The control scheme of the run (`engine.service<ControlScheme>()`): touch-screen buttons
/// until one is selected; held for the life of the engine and never stored.
class ControlScheme {
public:
    /// The scheme of `engine`'s run, recording each selection there.
    explicit ControlScheme(Engine& engine) : engine_(&engine) {}

    /// The scheme in use.
    Scheme current() const { return current_; }
    /// Puts `scheme` in use and records the selection, also when it was already in use.
    void select(Scheme scheme);

private:
    Engine* engine_;
    Scheme current_ = Scheme::Buttons;
};

}  // namespace velorin
