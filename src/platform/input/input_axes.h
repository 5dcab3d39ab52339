#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace velorin {

class Engine;

/// The virtual input axes "Horizontal" and "Vertical", each from -1 to 1, fed by whatever front
/// end is running (keys, gamepad, on-screen controls) or by a script, and read by the game.
/// One shared instance per engine (`engine.service<InputAxes>()`).
class InputAxes {
public:
    /// Axes reporting misuse to `engine`; every axis starts at 0.
    explicit InputAxes(Engine& engine) : engine_(&engine) {}

    /// The axis's value; an unknown axis reads 0 and is reported once as an authoring error.
    float axis(std::string_view name) const;
    /// Sets an axis, clamped to -1..1 (NaN counts as 0); an unknown axis is reported and ignored.
    void setAxis(std::string_view name, float value);

private:
    struct Axis {
        std::string_view name;
        float value = 0.0f;
    };
    // The axis's slot in axes_, or axes_.size() when there is none.
    std::size_t indexOf(std::string_view name) const;
    void reportUnknown(std::string_view name) const;

    Engine* engine_;
    std::array<Axis, 2> axes_{{{"Horizontal"}, {"Vertical"}}};
};

}  // namespace velorin
