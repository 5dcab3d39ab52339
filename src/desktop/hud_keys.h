#pragma once

#include <SDL.h>

#include <span>
#include <string_view>

namespace velorin {

class Scene;

/// Keys for the lesson's on-screen commands. A key presses the HUD's own button, so what
/// follows is exactly what a click does; a key with two buttons presses the one that fits the
/// moment (resume while the pause panel shows, lights off while they are on).
class HudKeys {
public:
    /// One button a key may press: `button` is pressed when it is usable and, if `when` is
    /// not empty, while the object at `when` shows.
    struct Choice {
        std::string_view button, when;
    };
    struct Binding {
        SDL_Scancode key;
        std::string_view name;
        std::span<const Choice> choices;
    };

    /// Every key and what it stands for, in the order the README tells them.
    static std::span<const Binding> bindings();
    /// Presses the button `key` stands for in `scene`; false when the key stands for none or
    /// none of its buttons can be pressed now.
    static bool press(Scene& scene, SDL_Scancode key);
};

}  // namespace velorin
