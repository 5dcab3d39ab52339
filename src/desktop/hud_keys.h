#pragma once

#include <span>
#include <string_view>

#include "game/progress/control_bindings.h"

namespace velorin {

class Scene;

/// The lesson's on-screen commands given from a key or a gamepad button. A command presses
/// the HUD's own button, so what follows is exactly what a click does; a command with two
/// buttons presses the one that fits the moment (resume while the pause panel shows, lights off
/// while they are on).
class HudKeys {
public:
    /// One button a command may press: `button` is pressed when it is usable and, if `when`
    /// is not empty, while the object at `when` shows.
    struct Choice {
        std::string_view button, when;
    };

    /// The buttons `command` may press, in the order they are tried; none for the driving.
    static std::span<const Choice> choices(Command command);
    /// Presses the button `command` stands for in `scene`; false when it stands for none or
    /// none of its buttons can be pressed now.
    static bool press(Scene& scene, Command command);
};

}  // namespace velorin
