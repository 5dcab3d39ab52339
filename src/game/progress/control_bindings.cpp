/*
 * Turns key and button codes into commands and keeps the player's choices in the store. Two
 * arrays, one of keys and one of buttons, hold a code per command, at the position the command has
 * in the enum and in the table below. Loading and binding both change them through one swapping
 * helper, so two commands do not end up on the same real code. Codes are stored as names, and only
 * codes that have a name can be bound.
 */
#include "game/progress/control_bindings.h"

#include "game/progress/input_names.h"
#include "game/progress/store_keys.h"

namespace {

constexpr int kNoButton = -1;

// Rows must stay in the enum's order: index() casts a command to its position here, and lookups
// read the command back from the row. The static_assert checks the count, not the order.
constexpr std::array<CommandInfo, 13> kCommands{{
    {Command::SteerLeft, "steerleft", "Steer left", 4, 13},
    {Command::SteerRight, "steerright", "Steer right", 7, 14},
    {Command::Throttle, "throttle", "Throttle", 26, kNoButton},
    {Command::Brake, "brake", "Brake", 22, kNoButton},
    {Command::HandBrake, "handbrake", "Hand brake", 44, 0},
    {Command::IndicatorLeft, "indicatorleft", "Left indicator", 20, 9},
    {Command::IndicatorRight, "indicatorright", "Right indicator", 8, 10},
    {Command::Lights, "lights", "Headlights", 15, 3},
    {Command::BeltOn, "belton", "Buckle up", 5, 2},
    {Command::BeltOff, "beltoff", "Unbuckle", 24, 12},
    {Command::Pause, "pause", "Pause", 19, 6},
    {Command::Scheme, "scheme", "Control scheme", 43, 4},
    {Command::Camera, "camera", "Camera view", 6, 11},
}};

// Keys that always work unless the player has bound them to something else.
struct SpareKey {
    int code;
    Command command;
};
// Consulted only after the bound keys, so binding 80 to Brake stops it from steering left. Key 41
// has no name, so bindKey refuses it and it keeps pausing.
constexpr std::array<SpareKey, 5> kSpareKeys{{
    {80, Command::SteerLeft},
    {79, Command::SteerRight},
    {82, Command::Throttle},
    {81, Command::Brake},
    {41, Command::Pause},
}};

template <class Codes>
std::optional<std::size_t> holderOf(const Codes& codes, int code) {
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) return i;
    return std::nullopt;
}

// Gives `code` to entry `at`; the entry that held it takes what `at` held.
template <class Codes>
void give(Codes& codes, std::size_t at, int code) {
    // The holder must take the old code before it is overwritten. With the defaults, giving 22 to
    // Throttle hands Brake 26. An entry that already holds the code is left alone.
    if (const auto holder = holderOf(codes, code); holder && *holder != at)
        codes[*holder] = codes[at];
    codes[at] = code;
}

}  // namespace

std::span<const CommandInfo> ControlBindings::commands() { return kCommands; }

ControlBindings::ControlBindings() {
    static_assert(kCommands.size() == kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        keys_[i] = kCommands[i].key;
        buttons_[i] = kCommands[i].button;
    }
}

ControlBindings ControlBindings::load(const velorin::Store& store) {
    ControlBindings bindings;
    // Stored names are laid over the defaults in table order, swapping as they go. If two commands
    // name the same key, the later one gets it and the earlier takes what the later held.
    for (std::size_t i = 0; i < kCount; ++i) {
        if (const auto key = keyNamed(read(store, keys::boundKey(kCommands[i].id))))
            give(bindings.keys_, i, *key);
        if (const auto button = buttonNamed(read(store, keys::boundButton(kCommands[i].id))))
            give(bindings.buttons_, i, *button);
    }
    return bindings;
}

std::optional<Command> ControlBindings::commandOfKey(int code) const {
    if (const auto at = holderOf(keys_, code)) return kCommands[*at].command;
    for (const SpareKey& spare : kSpareKeys)
        if (spare.code == code) return spare.command;
    return std::nullopt;
}

std::optional<Command> ControlBindings::commandOfButton(int code) const {
    // Throttle and Brake both start on -1, so without this test a code of -1 would be found at
    // Throttle.
    if (code == kNoButton) return std::nullopt;
    if (const auto at = holderOf(buttons_, code)) return kCommands[*at].command;
    return std::nullopt;
}

bool ControlBindings::bindKey(velorin::Store& store, Command command, int code) {
    if (keyName(code).empty()) return false;
    give(keys_, index(command), code);
    // A swap changes two commands, so all of them are written, not just the one being bound.
    for (std::size_t i = 0; i < kCount; ++i) this->store(store, i);
    return true;
}

bool ControlBindings::bindButton(velorin::Store& store, Command command, int code) {
    if (buttonName(code).empty()) return false;
    give(buttons_, index(command), code);
    for (std::size_t i = 0; i < kCount; ++i) this->store(store, i);
    return true;
}

void ControlBindings::reset(velorin::Store& store) {
    *this = ControlBindings();
    for (std::size_t i = 0; i < kCount; ++i) this->store(store, i);
}

void ControlBindings::store(velorin::Store& store, std::size_t at) const {
    write(store, keys::boundKey(kCommands[at].id), keyName(keys_[at]));
    write(store, keys::boundButton(kCommands[at].id), buttonName(buttons_[at]));
}
