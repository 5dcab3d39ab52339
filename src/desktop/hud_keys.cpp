#include "desktop/hud_keys.h"

#include <array>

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
constexpr HudKeys::Choice kBelt[] = {{"HUD/seatgreen", ""}};
constexpr HudKeys::Choice kPause[] = {{"HUD/pausepnl/resume", ""}, {"HUD/pause", ""}};
constexpr HudKeys::Choice kScheme[] = {{"HUD/changecontrol", ""}};

constexpr std::array kBindings{
    HudKeys::Binding{SDL_SCANCODE_Q, "left indicator", kLeft},
    HudKeys::Binding{SDL_SCANCODE_E, "right indicator", kRight},
    HudKeys::Binding{SDL_SCANCODE_L, "headlights on / off", kLights},
    HudKeys::Binding{SDL_SCANCODE_B, "fasten the seat belt", kBelt},
    HudKeys::Binding{SDL_SCANCODE_P, "pause / resume", kPause},
    HudKeys::Binding{SDL_SCANCODE_ESCAPE, "pause / resume", kPause},
    HudKeys::Binding{SDL_SCANCODE_TAB, "next control scheme", kScheme},
};

bool shows(const Scene& scene, std::string_view path) {
    const Object* object = scene.find(path);
    return object && object->active();
}

}  // namespace

std::span<const HudKeys::Binding> HudKeys::bindings() { return kBindings; }

bool HudKeys::press(Scene& scene, SDL_Scancode key) {
    for (const Binding& binding : kBindings) {
        if (binding.key != key) continue;
        for (const Choice& choice : binding.choices) {
            Object* button = scene.find(choice.button);
            const Button* control = button ? button->get<Button>() : nullptr;
            if (!control || !button->active() || !control->interactable()) continue;
            if (!choice.when.empty() && !shows(scene, choice.when)) continue;
            Button::pressAll(*button);
            return true;
        }
    }
    return false;
}

}  // namespace velorin
