#pragma once

#include <functional>

namespace velorin {

class Engine;
class Object;

/// Tells one listener of every control pressed on an engine, however it was pressed (a click,
/// a key, a script, a driver), so that a recorder can keep the player's presses.
/// One shared instance per engine (`engine.service<ButtonPresses>()`).
class ButtonPresses {
public:
    explicit ButtonPresses(Engine&) {}
    ButtonPresses(const ButtonPresses&) = delete;
    ButtonPresses& operator=(const ButtonPresses&) = delete;

    /// Tells `listener` (or no one, when empty) of each press from now on.
    void listen(std::function<void(Object&)> listener) { listener_ = std::move(listener); }
    /// `control` is being pressed.
    void pressed(Object& control) const {
        if (listener_) listener_(control);
    }

private:
    std::function<void(Object&)> listener_;
};

}  // namespace velorin
