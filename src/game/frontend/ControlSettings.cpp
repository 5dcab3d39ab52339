/*
 * Runs a settings page whose labels are rewritten from state after each change. Rebinding takes
 * two steps: `rebindkey` or `rebindpad` records in `waitingFor_` which command and which device is
 * meant, then `takekey` or `takebutton` hands in the code that `bindings_` is asked to bind. The
 * other settings are kept in the store alone and read back when shown. Handlers that change state
 * end in `show`, so the page needs no work per frame.
 */
#include "game/frontend/ControlSettings.h"

#include <algorithm>
#include <string>

#include "game/progress/input_names.h"
#include "game/progress/scene_fields.h"
#include "game/progress/store_keys.h"
#include "platform/audio/voice.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

using velorin::FieldKind;

namespace {

constexpr std::string_view kHint = "Choose a key or button to change it";

std::string onOff(std::string_view what, bool on) {
    return std::string(what) + (on ? ": On" : ": Off");
}

// Turns the number an entry passes into a command. `showEntries` uses the same list order, so
// entry i must pass i. Negative numbers are refused before the cast to `std::size_t`, where -1
// would become a huge index.
std::optional<Command> commandAt(int index) {
    const auto commands = ControlBindings::commands();
    if (index < 0 || index >= static_cast<int>(commands.size())) return std::nullopt;
    return commands[static_cast<std::size_t>(index)].command;
}

std::string_view labelOf(Command command) {
    for (const CommandInfo& info : ControlBindings::commands())
        if (info.command == command) return info.label;
    return {};
}

}  // namespace

const velorin::ClassInfo& ControlSettings::describe() {
    static const velorin::ClassInfo info =
        velorin::ClassBuilder<ControlSettings>("ControlSettings")
            .field<&ControlSettings::keys>("keys", FieldKind::ObjectList)
            .field<&ControlSettings::pads>("pads", FieldKind::ObjectList)
            .component<&ControlSettings::prompt>("prompt")
            .component<&ControlSettings::assist>("assist")
            .component<&ControlSettings::scale>("scale")
            .component<&ControlSettings::speak>("speak")
            .field<&ControlSettings::speakrow>("speakrow", FieldKind::Object)
            .operation<&ControlSettings::rebindkey>("rebindkey")
            .operation<&ControlSettings::rebindpad>("rebindpad")
            .operation<&ControlSettings::takekey>("takekey")
            .operation<&ControlSettings::takebutton>("takebutton")
            .operation<&ControlSettings::cancel>("cancel")
            .operation<&ControlSettings::resetcontrols>("resetcontrols")
            .operation<&ControlSettings::assisttoggle>("assisttoggle")
            .operation<&ControlSettings::resize>("resize")
            .operation<&ControlSettings::speaktoggle>("speaktoggle")
            .build();
    return info;
}

int ControlSettings::interfaceScale(const velorin::Store& store) {
    // A value outside the range falls back to 100, not to the nearest limit: 79 or 160 reads as
    // 100, while 80 and 150 stand.
    const int percent = read(store, keys::kInterfaceScale);
    return percent >= kSmallest && percent <= kLargest ? percent : 100;
}

void ControlSettings::onStart() {
    // Must come before `show`, which takes the key and button names from `bindings_`.
    bindings_ = ControlBindings::load(engine().store());
    // Only a game that can speak offers to.
    setShown(*this, speakrow, engine().service<velorin::Voice>().available());
    show();
}

void ControlSettings::rebindkey(int command) { wait(command, false); }
void ControlSettings::rebindpad(int command) { wait(command, true); }
void ControlSettings::takekey(int code) { take(code, false); }
void ControlSettings::takebutton(int code) { take(code, true); }

void ControlSettings::cancel() {
    waitingFor_.reset();
    show();
}

void ControlSettings::wait(int command, bool button) {
    const std::optional<Command> which = commandAt(command);
    if (!which) {
        reportAuthoringError("rebind of command " + std::to_string(command) + ", which is none");
        return;
    }
    // There is one wait at a time, so this replaces an earlier one; a bad command number returns
    // above and leaves the earlier wait as it was.
    waitingFor_ = Wait{*which, button};
    show();
}

// A key or button the game does not offer leaves the page waiting, so the player can try
// another.
void ControlSettings::take(int code, bool button) {
    // Input from the other device is ignored: while a gamepad button is waited for, `takekey`
    // changes nothing and the wait goes on.
    if (!waitingFor_ || waitingFor_->button != button) return;
    velorin::Store& store = engine().store();
    const bool bound = button ? bindings_.bindButton(store, waitingFor_->command, code)
                              : bindings_.bindKey(store, waitingFor_->command, code);
    if (bound) waitingFor_.reset();
    show();
}

void ControlSettings::resetcontrols() {
    // The wait is dropped too, otherwise the next key pressed would rebind a command just after
    // the reset.
    waitingFor_.reset();
    bindings_.reset(engine().store());
    show();
}

void ControlSettings::assisttoggle() {
    velorin::Store& store = engine().store();
    // Any value but 1 counts as off, here and in `show`, so toggling it writes 1.
    write(store, keys::kSteeringAssist, read(store, keys::kSteeringAssist) == 1 ? 0 : 1);
    show();
}

void ControlSettings::resize(int step) {
    velorin::Store& store = engine().store();
    // Only the sign of `step` counts, and 0 goes up. From 100, -1 gives 90; from 150, 1 gives 160,
    // clamped back to 150. The sum starts from `interfaceScale`, so a stored 300 counts as 100 and
    // becomes 110.
    const int percent = std::clamp(interfaceScale(store) + (step < 0 ? -kStep : kStep), kSmallest,
                                   kLargest);
    write(store, keys::kInterfaceScale, percent);
    show();
}

void ControlSettings::speaktoggle() {
    velorin::Store& store = engine().store();
    write(store, keys::kSpeakReasons, read(store, keys::kSpeakReasons) == 1 ? 0 : 1);
    show();
}

void ControlSettings::show() {
    showEntries(keys, "keys", false);
    showEntries(pads, "pads", true);
    const velorin::Store& store = engine().store();
    std::string waitText(kHint);
    if (waitingFor_)
        waitText = std::string(waitingFor_->button ? "Press a gamepad button for " : "Press a key for ") +
                   std::string(labelOf(waitingFor_->command)) + "  (Esc: keep it)";
    if (prompt) setText(*this, prompt, "prompt", waitText);
    if (assist) setText(*this, assist, "assist", onOff("Steering assist", read(store, keys::kSteeringAssist) == 1));
    if (scale)
        setText(*this, scale, "scale",
                "Interface size: " + std::to_string(interfaceScale(store)) + "%");
    if (speak) setText(*this, speak, "speak", onOff("Read reasons aloud", read(store, keys::kSpeakReasons) == 1));
}

void ControlSettings::showEntries(const std::vector<velorin::ObjectRef>& entries,
                                  std::string_view field, bool buttons) {
    const auto commands = ControlBindings::commands();
    // Stops at the end of the shorter list: surplus entries keep their text, and surplus commands
    // go unshown.
    for (std::size_t i = 0; i < entries.size() && i < commands.size(); ++i) {
        velorin::Object* entry = need(entries, static_cast<int>(i));
        if (!entry) continue;
        velorin::Label* label = entry->get<velorin::Label>();
        if (!label) {
            reportAuthoringError(std::string(field) + "[" + std::to_string(i) + "] has no label");
            continue;
        }
        const Command command = commands[i].command;
        // Command and device must both match, so waiting for a gamepad button leaves the same
        // command's key entry showing its key.
        const bool waited = waitingFor_ && waitingFor_->command == command && waitingFor_->button == buttons;
        const std::string_view name =
            buttons ? buttonName(bindings_.button(command)) : keyName(bindings_.key(command));
        label->setText(waited ? "..." : name.empty() ? "-" : std::string(name));
    }
}
