#pragma once

#include <SDL.h>

#include <span>

#include "desktop/drive_intent.h"
#include "desktop/key_steering.h"
#include "desktop/touch_points.h"
#include "desktop/ui_layout.h"
#include "game/progress/control_bindings.h"
#include "platform/vehicle/control_scheme.h"

struct ImFont;

namespace velorin {

class Engine;

/// The player's driving: keys, the first gamepad and the on-screen controls of the run's
/// control scheme, fed every frame into the vehicle package's driving input and the input
/// axes "Horizontal" (steering) and "Vertical" (throttle less brake).
class DrivingControls {
public:
    DrivingControls() = default;
    DrivingControls(const DrivingControls&) = delete;
    DrivingControls& operator=(const DrivingControls&) = delete;
    ~DrivingControls();

    /// The keys and gamepad buttons that drive from now on.
    void setBindings(const ControlBindings& bindings) { bindings_ = bindings; }
    /// Turns the steering assist on or off.
    void setAssist(bool assist) { assist_ = assist; }
    /// The first gamepad, or null.
    SDL_GameController* pad() const { return pad_; }
    /// Follows the driving keys going down and up, fingers on a touch screen, and gamepads
    /// being plugged in and out.
    void handle(const SDL_Event& event);
    /// The driving keys held now.
    const DriveKeys& keys() const { return keys_; }
    /// True while the scene has a car for the player to drive.
    static bool driving(Engine& engine);
    /// Draws the on-screen controls of the current scheme in the current ImGui frame, inside
    /// the control pads among `items`, and notes what the pointer holds; nothing shows while
    /// there is no car to drive.
    void paint(Engine& engine, std::span<const UiItem> items, ImFont* font);
    /// Draws a speedometer inside `dial`'s rectangle showing `kmh`.
    static void paintSpeedometer(const UiItem& dial, float kmh, ImFont* font);
    /// Writes this frame's driving into the engine; keys are ignored while `typing`.
    void feed(Engine& engine, bool typing);

private:
    void paintPedals(const UiItem& pad, ImFont* font);
    void paintSteering(const UiItem& pad, Scheme scheme);
    DrivePad readPad() const;
    void followKey(SDL_Scancode code, bool held);

    bool padHolds(Command command) const;

    SDL_GameController* pad_ = nullptr;
    ControlBindings bindings_;
    bool assist_ = false;
    DriveKeys keys_;
    KeySteering keySteering_;
    TouchPoints touch_;
    DriveIntent onScreen_;
};

}  // namespace velorin
