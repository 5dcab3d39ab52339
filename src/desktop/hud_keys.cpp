/*
 * Turns a command into the press of an on-screen button, looked up by its path in the scene. Fixed
 * tables list the candidates for a command, and the first one that passes its checks is pressed.
 * Nothing is kept between calls: the scene is searched afresh each time, so the choice follows its
 * present state.
 */
#include "desktop/hud_keys.h"

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"

namespace velorin {

namespace {

constexpr HudKeys::Choice kLeft[] = {{"HUD/indatcor", ""}};
constexpr HudKeys::Choice kRight[] = {{"HUD/indatcorright", ""}};
// The headlight switch hides the lamps' entries when it turns them on: the first car's entry
// tells which way the switch stands.
constexpr HudKeys::Choice kLights[] = {{"HUD/hedlighton", "car/0/model/headlight"},
                                       {"HUD/hedlightoff", ""}};
constexpr HudKeys::Choice kBeltOn[] = {{"HUD/seatgreen", ""}};
constexpr HudKeys::Choice kBeltOff[] = {{"HUD/seatred", ""}};
// Resume is tried first, so it wins when both buttons are active and interactable.
constexpr HudKeys::Choice kPause[] = {{"HUD/pausepnl/resume", ""}, {"HUD/pause", ""}};
constexpr HudKeys::Choice kScheme[] = {{"HUD/changecontrol", ""}};

bool shows(const Scene& scene, std::string_view path) {
    const Object* object = scene.find(path);
    return object && object->active();
}

}  // namespace

std::span<const HudKeys::Choice> HudKeys::choices(Command command) {
    switch (command) {
    case Command::IndicatorLeft: return kLeft;
    case Command::IndicatorRight: return kRight;
    case Command::Lights: return kLights;
    case Command::BeltOn: return kBeltOn;
    case Command::BeltOff: return kBeltOff;
    case Command::Pause: return kPause;
    case Command::Scheme: return kScheme;
    // An empty span: the loop in press does not run and it returns false.
    default: return {};
    }
}

bool HudKeys::press(Scene& scene, Command command) {
    for (const Choice& choice : choices(command)) {
        Object* button = scene.find(choice.button);
        const Button* control = button ? button->get<Button>() : nullptr;
        // A missing button leaves control null, so the first test also guards button->active().
        if (!control || !button->active() || !control->interactable()) continue;
        if (!choice.when.empty() && !shows(scene, choice.when)) continue;
        Button::pressAll(*button);
        // Returning here limits a command to one button, even if this press makes a later choice
        // usable.
        return true;
    }
    return false;
}

}  // namespace velorin
