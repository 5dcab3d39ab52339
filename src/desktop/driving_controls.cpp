#include "desktop/driving_controls.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/input/input_axes.h"
#include "platform/ui/screen_rect.h"
#include "platform/vehicle/control_scheme.h"
#include "platform/vehicle/driving_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace velorin {

namespace {

constexpr ImU32 kControl = IM_COL32(255, 255, 255, 70);
constexpr ImU32 kHeld = IM_COL32(255, 255, 255, 150);
constexpr ImU32 kMark = IM_COL32(255, 255, 255, 220);
constexpr float kAxisFull = 32767.0f;

bool hasActiveCar(const Object& object) {
    if (!object.active()) return false;
    if (const auto* car = object.get<VehicleController>(); car && car->active()) return true;
    return std::any_of(object.children().begin(), object.children().end(),
                       [](const Object* child) { return hasActiveCar(*child); });
}

float axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    return static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / kAxisFull;
}

// A round control held while the pointer presses it; returns whether it is held.
bool roundControl(const char* id, ImVec2 centre, float radius) {
    ImGui::SetCursorScreenPos({centre.x - radius, centre.y - radius});
    ImGui::InvisibleButton(id, {radius * 2, radius * 2});
    const bool held = ImGui::IsItemActive();
    ImGui::GetWindowDrawList()->AddCircleFilled(centre, radius, held ? kHeld : kControl, 40);
    return held;
}

void arrow(ImVec2 centre, float size, float direction) {
    ImGui::GetWindowDrawList()->AddTriangleFilled(
        {centre.x + direction * size, centre.y}, {centre.x - direction * size * 0.6f, centre.y - size},
        {centre.x - direction * size * 0.6f, centre.y + size}, kMark);
}

void caption(ImFont* font, float size, ImVec2 centre, const char* text) {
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
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        followKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys_ = {};
    } else if (event.type == SDL_CONTROLLERDEVICEADDED && !pad_) {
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
    if (!scene) return false;
    return std::any_of(scene->roots().begin(), scene->roots().end(),
                       [](const Object* root) { return hasActiveCar(*root); });
}

void DrivingControls::paint(Engine& engine, float width, float height, ImFont* font) {
    onScreen_ = {};
    if (!driving(engine)) return;
    const float s = std::min(width / ScreenRect::kReferenceWidth,
                             height / ScreenRect::kReferenceHeight);
    const float r = 60 * s;
    const float low = height - 110 * s;
    // Pedals on the right in every scheme.
    onScreen_.brake = roundControl("brake", {width - 260 * s, low}, r) ? 1.0f : 0.0f;
    caption(font, 22 * s, {width - 260 * s, low}, "BRAKE");
    onScreen_.throttle = roundControl("gas", {width - 110 * s, low - 30 * s}, r) ? 1.0f : 0.0f;
    caption(font, 22 * s, {width - 110 * s, low - 30 * s}, "GAS");

    switch (engine.service<ControlScheme>().current()) {
    case Scheme::Wheel: {
        const ImVec2 centre{190 * s, height - 170 * s};
        const float radius = 110 * s;
        if (roundControl("wheel", centre, radius)) {
            const float across = ImGui::GetIO().MousePos.x - centre.x;
            onScreen_.steer = std::clamp(across / radius, -1.0f, 1.0f);
        }
        const float turn = onScreen_.steer * 1.6f;
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddCircle(centre, radius * 0.85f, kMark, 48, 8 * s);
        draw->AddLine(centre, {centre.x + std::sin(turn) * radius * 0.85f,
                               centre.y - std::cos(turn) * radius * 0.85f},
                      kMark, 8 * s);
        break;
    }
    case Scheme::Tilt: {
        // No device to tilt: the pointer's place across the window leans the car.
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        if (mouse.x >= 0 && mouse.y >= 0 && !ImGui::IsAnyItemHovered())
            onScreen_.steer = std::clamp((mouse.x - width / 2) / (width / 3), -1.0f, 1.0f);
        const ImVec2 centre{width / 2, height - 40 * s};
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddRectFilled({centre.x - 150 * s, centre.y - 4 * s},
                            {centre.x + 150 * s, centre.y + 4 * s}, kControl);
        draw->AddCircleFilled({centre.x + onScreen_.steer * 150 * s, centre.y}, 12 * s, kMark);
        break;
    }
    case Scheme::Buttons:
    case Scheme::Joystick: {
        const ImVec2 left{90 * s, low}, right{240 * s, low};
        const bool steerLeft = roundControl("left", left, r);
        const bool steerRight = roundControl("right", right, r);
        arrow(left, 24 * s, -1);
        arrow(right, 24 * s, 1);
        onScreen_.steer = (steerRight ? 1.0f : 0.0f) - (steerLeft ? 1.0f : 0.0f);
        break;
    }
    }
}

void DrivingControls::feed(Engine& engine, bool typing) {
    const DriveIntent intent = combine(typing ? DriveKeys{} : keys_, readPad(), onScreen_);
    DrivingInput& input = engine.service<DrivingInput>();
    input.setThrottle(intent.throttle);
    input.setBrake(intent.brake);
    input.setSteer(intent.steer);
    input.setHandBrake(intent.handBrake);
    InputAxes& axes = engine.service<InputAxes>();
    axes.setAxis("Horizontal", intent.steer);
    axes.setAxis("Vertical", intent.throttle - intent.brake);
}

void DrivingControls::followKey(SDL_Scancode code, bool held) {
    switch (code) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W: keys_.ahead = held; break;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S: keys_.back = held; break;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A: keys_.left = held; break;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D: keys_.right = held; break;
    case SDL_SCANCODE_SPACE: keys_.handBrake = held; break;
    default: break;
    }
}

DrivePad DrivingControls::readPad() const {
    if (!pad_) return {};
    DrivePad pad;
    pad.stickX = axis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    pad.accelerate = axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    pad.brake = axis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    pad.handBrake = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A) != 0;
    return pad;
}

}  // namespace velorin
