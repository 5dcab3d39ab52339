/*
 * Gathers driving input from the keys, one gamepad and the controls painted on the screen, and
 * hands the merged result to the engine. Events keep the held keys, the touches and the open
 * gamepad up to date, while painting draws the control pads of the driven car and notes in
 * onScreen_ what is pressed on them. Feeding joins all of it, using the on-screen state left by
 * the latest paint, and writes it both to DrivingInput and to the named input axes.
 */
#include "desktop/driving_controls.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <imgui.h>

#include "desktop/steering_assist.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/input/input_axes.h"
#include "platform/ui/control_pad.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {

namespace {

constexpr ImU32 kControl = IM_COL32(255, 255, 255, 70);
constexpr ImU32 kHeld = IM_COL32(255, 255, 255, 150);
constexpr ImU32 kMark = IM_COL32(255, 255, 255, 220);
constexpr ImU32 kDial = IM_COL32(16, 22, 32, 190);
constexpr ImU32 kNeedle = IM_COL32(255, 96, 64, 255);
constexpr float kAxisFull = 32767.0f;
constexpr float kPi = 3.14159265f;
// The speed at the end of the dial, in km/h.
constexpr float kDialTop = 160;

// Searches depth first and returns the first active controller, so with several cars the order in
// the tree decides. An inactive object rules out everything below it.
const VehicleController* activeCar(const Object& object) {
    if (!object.active()) return nullptr;
    if (const auto* car = object.get<VehicleController>(); car && car->active()) return car;
    for (const Object* child : object.children())
        if (const VehicleController* car = activeCar(*child)) return car;
    return nullptr;
}

const VehicleController* drivenCar(const Scene& scene) {
    for (const Object* root : scene.roots())
        if (const VehicleController* car = activeCar(*root)) return car;
    return nullptr;
}

float axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    // SDL axes run from -32768 to 32767, so the result can fall a hair below -1; the callers'
    // later clamping takes care of that.
    return static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / kAxisFull;
}

// A round control held while the pointer or a finger presses it; returns where it is held.
std::optional<TouchPoints::Point> roundControl(const char* id, ImVec2 centre, float radius,
                                               const TouchPoints& touch) {
    // The invisible button has to be the last item submitted when IsItemActive is asked below. A
    // touch takes precedence over the mouse. ImGui keeps the item active while the mouse button
    // stays down, even outside it, so the returned point can lie beyond the radius.
    ImGui::SetCursorScreenPos({centre.x - radius, centre.y - radius});
    ImGui::InvisibleButton(id, {radius * 2, radius * 2});
    std::optional<TouchPoints::Point> held = touch.within({centre.x, centre.y}, radius);
    if (!held && ImGui::IsItemActive()) held = {ImGui::GetIO().MousePos.x, ImGui::GetIO().MousePos.y};
    ImGui::GetWindowDrawList()->AddCircleFilled(centre, radius, held ? kHeld : kControl, 40);
    return held;
}

// `direction` is -1 for left and 1 for right; it mirrors the triangle about its centre.
void arrow(ImVec2 centre, float size, float direction) {
    ImGui::GetWindowDrawList()->AddTriangleFilled(
        {centre.x + direction * size, centre.y}, {centre.x - direction * size * 0.6f, centre.y - size},
        {centre.x - direction * size * 0.6f, centre.y + size}, kMark);
}

void caption(ImFont* font, float size, ImVec2 centre, const char* text) {
    // The huge width limit and the wrap width of 0 keep the text on one line, so the extent can be
    // used to centre it.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0, text);
    ImGui::GetWindowDrawList()->AddText(font, size,
                                        {centre.x - extent.x / 2, centre.y - extent.y / 2}, kMark,
                                        text);
}

}  // namespace

DrivingControls::~DrivingControls() {
    if (pad_) SDL_GameControllerClose(pad_);
}

// The keys are followed from their events rather than read from SDL's key table, so that what
// the window was sent is what drives, whoever sent it; losing the focus lets go of them all.
void DrivingControls::handle(const SDL_Event& event) {
    touch_.handle(event);
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        followKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys_ = {};
    } else if (event.type == SDL_CONTROLLERDEVICEADDED && !pad_) {
        // In an added event `which` is a device index, as the open call expects; in a removed
        // event it is an instance id, hence the comparison through the joystick below. Further
        // gamepads are ignored while one is open. If opening fails, pad_ stays null and the
        // gamepad reads as neutral.
        pad_ = SDL_GameControllerOpen(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && pad_ &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) ==
                   event.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
}

bool DrivingControls::driving(Engine& engine) {
    const Scene* scene = engine.scene();
    return scene && drivenCar(*scene);
}

void DrivingControls::paint(Engine& engine, std::span<const UiItem> items, ImFont* font) {
    // Rebuilt from nothing on each paint, so a control that is released, or no longer shown
    // because there is no car, stops acting.
    onScreen_ = {};
    const Scene* scene = engine.scene();
    const VehicleController* car = scene ? drivenCar(*scene) : nullptr;
    if (!car) return;
    // Set before the round controls below ask touch_ for a finger.
    touch_.setWindowSize(ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y);
    const Scheme scheme = engine.service<ControlScheme>().current();
    for (const UiItem& item : items) {
        if (!item.controlPad) continue;
        const Result<PadPart> part = item.controlPad->part();
        if (!part) continue;
        // The controls inside use fixed ids such as "brake" and "left"; the object's path keeps
        // those of different pads apart, as ImGui needs unique ids.
        ImGui::PushID(item.object->path().c_str());
        switch (part.value()) {
        case PadPart::Steering: paintSteering(item, scheme); break;
        case PadPart::Pedals: paintPedals(item, font); break;
        case PadPart::Speedometer: paintSpeedometer(item, car->speedKmh(), font); break;
        }
        ImGui::PopID();
    }
}

// The brake low on the left of the pad, the throttle high on its right, as under a foot.
void DrivingControls::paintPedals(const UiItem& pad, ImFont* font) {
    const PixelRect& r = pad.rect;
    // A quarter of the width at most, so the two circles never overlap: a 200 x 150 pad gives
    // min(75, 50) = 50, two circles of 100 that just touch.
    const float radius = std::min(r.height / 2, r.width / 4);
    const ImVec2 brake{r.x + radius, r.y + r.height - radius};
    const ImVec2 gas{r.x + r.width - radius, r.y + radius};
    if (roundControl("brake", brake, radius, touch_)) onScreen_.brake = 1;
    caption(font, pad.fontSize * 0.85f, brake, "BRAKE");
    if (roundControl("gas", gas, radius, touch_)) onScreen_.throttle = 1;
    caption(font, pad.fontSize * 0.85f, gas, "GAS");
}

// A needle over three quarters of a turn, from 0 at the lower left to kDialTop at the lower
// right, with the speed written under its hub.
void DrivingControls::paintSpeedometer(const UiItem& dial, float kmh, ImFont* font) {
    const PixelRect& r = dial.rect;
    const ImVec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    const float radius = std::min(r.width, r.height) / 2;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddCircleFilled(centre, radius, kDial, 40);
    // Screen y grows downwards, so angles increase clockwise: the start points to the lower left,
    // and 80 km/h, half the dial, adds 0.75 pi and points straight up.
    constexpr float kStart = 0.75f * kPi, kSweep = 1.5f * kPi;
    // Nine ticks bound eight equal steps, one for every 20 km/h.
    for (int tick = 0; tick <= 8; ++tick) {
        const float a = kStart + kSweep * static_cast<float>(tick) / 8;
        const ImVec2 along{std::cos(a), std::sin(a)};
        draw->AddLine({centre.x + along.x * radius * 0.78f, centre.y + along.y * radius * 0.78f},
                      {centre.x + along.x * radius * 0.9f, centre.y + along.y * radius * 0.9f},
                      kMark, std::max(1.0f, radius / 40));
    }
    // Reversing shows as a positive speed, and a value that is not finite as 0, since lround has
    // no meaningful result for it. The needle stops at kDialTop, but the written number goes on
    // rising.
    const float speed = std::isfinite(kmh) ? std::abs(kmh) : 0;
    const float a = kStart + kSweep * std::min(speed / kDialTop, 1.0f);
    draw->AddLine(centre, {centre.x + std::cos(a) * radius * 0.75f, centre.y + std::sin(a) * radius * 0.75f},
                  kNeedle, std::max(2.0f, radius / 20));
    draw->AddCircleFilled(centre, radius * 0.08f, kNeedle);
    const std::string reading = std::to_string(static_cast<int>(std::lround(speed))) + " km/h";
    caption(font, dial.fontSize * 0.8f, {centre.x, centre.y + radius * 0.45f}, reading.c_str());
}

void DrivingControls::paintSteering(const UiItem& pad, Scheme scheme) {
    const PixelRect& r = pad.rect;
    const ImVec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    ImDrawList* draw = ImGui::GetWindowDrawList();
    switch (scheme) {
    case Scheme::Wheel: {
        const float radius = std::min(r.width, r.height) / 2;
        // The sideways distance from the centre steers: 50 pixels to the right on a radius of 100
        // gives 0.5. The clamp matters once the pointer is dragged past the rim.
        if (const auto held = roundControl("wheel", centre, radius, touch_))
            onScreen_.steer = std::clamp((held->x - centre.x) / radius, -1.0f, 1.0f);
        // In radians, so full steering turns the spoke about 92 degrees. The angle is measured
        // from straight up, which is why sine goes with x and minus cosine with y below.
        const float turn = onScreen_.steer * 1.6f;
        const float rim = radius * 0.85f, thickness = std::max(2.0f, radius / 14);
        draw->AddCircle(centre, rim, kMark, 48, thickness);
        draw->AddLine(centre, {centre.x + std::sin(turn) * rim, centre.y - std::cos(turn) * rim},
                      kMark, thickness);
        break;
    }
    case Scheme::Tilt: {
        // No device to tilt: the pointer's place across the window leans the car.
        const float width = ImGui::GetIO().DisplaySize.x;
        // ImGui reports a hugely negative position when there is no mouse, and steering then stays
        // 0, as it does while the pointer is over an item such as a pedal. Otherwise full lock
        // comes a third of the width from the middle: in a window 1200 wide, x = 800 gives 200 /
        // 400 = 0.5 and x = 1000 gives 1.
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        if (mouse.x >= 0 && mouse.y >= 0 && !ImGui::IsAnyItemHovered())
            onScreen_.steer = std::clamp((mouse.x - width / 2) / (width / 3), -1.0f, 1.0f);
        const float half = r.width / 2, bar = std::max(2.0f, r.height / 25);
        draw->AddRectFilled({centre.x - half, centre.y - bar}, {centre.x + half, centre.y + bar},
                            kControl);
        draw->AddCircleFilled({centre.x + onScreen_.steer * half, centre.y}, bar * 3, kMark);
        break;
    }
    // Joystick is painted and steered exactly like Buttons.
    case Scheme::Buttons:
    case Scheme::Joystick: {
        const float radius = std::min(r.height / 2, r.width / 4);
        const ImVec2 left{r.x + radius, centre.y}, right{r.x + r.width - radius, centre.y};
        const bool steerLeft = roundControl("left", left, radius, touch_).has_value();
        const bool steerRight = roundControl("right", right, radius, touch_).has_value();
        arrow(left, radius * 0.4f, -1);
        arrow(right, radius * 0.4f, 1);
        // Holding both sides gives 0.
        onScreen_.steer = (steerRight ? 1.0f : 0.0f) - (steerLeft ? 1.0f : 0.0f);
        break;
    }
    }
}

void DrivingControls::feed(Engine& engine, bool typing) {
    // Typing blanks a copy only; keys_ goes on following the events, so a key still held
    // afterwards drives again. The gamepad and the on-screen controls work on while typing.
    DriveKeys keys = typing ? DriveKeys{} : keys_;
    // The arrow keys turn the wheel gradually; it adds to the on-screen steering as a stick does.
    DriveIntent screen = onScreen_;
    // The sum may leave -1..1; combine limits it again.
    screen.steer = std::clamp(onScreen_.steer, -1.0f, 1.0f) +
                   keySteering_.follow(keys.left, keys.right,
                                       static_cast<float>(engine.clock().frameSeconds()));
    // The arrows are already in screen.steer through keySteering_; left set, they would make
    // combine add a full 1 at once and undo the gradual turn.
    keys.left = keys.right = false;
    DriveIntent intent = combine(keys, readPad(), screen);
    // Applied after the merge, so the limit covers every device and not just the keys. Without a
    // car the speed counts as 0.
    if (assist_) {
        const Scene* scene = engine.scene();
        const VehicleController* car = scene ? drivenCar(*scene) : nullptr;
        intent.steer = SteeringAssist::limit(intent.steer, car ? car->speedKmh() : 0);
    }
    DrivingInput& input = engine.service<DrivingInput>();
    input.setThrottle(intent.throttle);
    input.setBrake(intent.brake);
    input.setSteer(intent.steer);
    input.setHandBrake(intent.handBrake);
    InputAxes& axes = engine.service<InputAxes>();
    axes.setAxis("Horizontal", intent.steer);
    // Both pedals share one axis: full throttle with a quarter of brake gives 0.75.
    axes.setAxis("Vertical", intent.throttle - intent.brake);
}

void DrivingControls::followKey(SDL_Scancode code, bool held) {
    const std::optional<Command> command = bindings_.commandOfKey(code);
    if (!command) return;
    switch (*command) {
    case Command::Throttle: keys_.ahead = held; break;
    case Command::Brake: keys_.back = held; break;
    case Command::SteerLeft: keys_.left = held; break;
    case Command::SteerRight: keys_.right = held; break;
    case Command::HandBrake: keys_.handBrake = held; break;
    // Commands that are not held, such as Camera, act once per press in
    // DesktopSession::giveCommand.
    default: break;
    }
}

// Needs an open gamepad, which readPad checks first. The range test comes before the cast because
// a binding may hold a number that names no SDL button.
bool DrivingControls::padHolds(Command command) const {
    const int button = bindings_.button(command);
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX &&
           SDL_GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(button)) != 0;
}

DrivePad DrivingControls::readPad() const {
    if (!pad_) return {};
    DrivePad pad;
    // Bound buttons add to the stick and triggers, full on while held.
    pad.stickX = std::clamp(axis(pad_, SDL_CONTROLLER_AXIS_LEFTX) +
                                (padHolds(Command::SteerRight) ? 1.0f : 0.0f) -
                                (padHolds(Command::SteerLeft) ? 1.0f : 0.0f),
                            -1.0f, 1.0f);
    // A held button replaces the trigger's value, whereas the steering buttons above are added to
    // the stick: with the stick hard left, a held SteerRight gives 0. The stick's dead zone is
    // left to combine.
    pad.accelerate = padHolds(Command::Throttle) ? 1.0f : axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    pad.brake = padHolds(Command::Brake) ? 1.0f : axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    pad.handBrake = padHolds(Command::HandBrake);
    return pad;
}

}  // namespace velorin
