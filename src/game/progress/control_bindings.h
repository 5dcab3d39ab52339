#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace velorin {
class Store;
}

/// What a key or a gamepad button can be bound to.
enum class Command {
    SteerLeft,
    SteerRight,
    Throttle,
    Brake,
    HandBrake,
    IndicatorLeft,
    IndicatorRight,
    Lights,
    BeltOn,
    BeltOff,
    Pause,
    Scheme,
    Camera,
};

/// A command as the settings list it and the store names it, with its default key and button
/// (see input_names.h for the numbering; no button is -1).
struct CommandInfo {
    Command command;
    std::string_view id;
    std::string_view label;
    int key;
    int button;
};

/// The player's keys and gamepad buttons for every command, kept in the store by name under
/// "controls.key.ID" and "controls.pad.ID". A stored name that no key or button has (a
/// hand-edited or damaged store) leaves that command on its default.
class ControlBindings {
public:
    /// Every command, in the order the settings list them.
    static std::span<const CommandInfo> commands();
    /// The commands' defaults.
    ControlBindings();
    /// The bindings held in `store`, a default for each one missing or unreadable.
    static ControlBindings load(const velorin::Store& store);

    /// The key bound to `command`.
    int key(Command command) const { return keys_[index(command)]; }
    /// The gamepad button bound to `command`; -1 for none.
    int button(Command command) const { return buttons_[index(command)]; }
    /// The command key `code` gives: its own binding, else the arrow keys steer, throttle and
    /// brake and Escape pauses, as long as no binding has taken that key.
    std::optional<Command> commandOfKey(int code) const;
    /// The command gamepad button `code` gives.
    std::optional<Command> commandOfButton(int code) const;

    /// Binds `code` to `command` and stores both; a command that held the key before takes
    /// the one `command` gives up, so no key does two things. False for a key not offered.
    bool bindKey(velorin::Store& store, Command command, int code);
    /// The same for a gamepad button.
    bool bindButton(velorin::Store& store, Command command, int code);
    /// Puts every command back on its defaults, in the store too.
    void reset(velorin::Store& store);

private:
    static constexpr std::size_t kCount = 13;
    static std::size_t index(Command command) { return static_cast<std::size_t>(command); }
    void store(velorin::Store& store, std::size_t at) const;

    std::array<int, kCount> keys_{};
    std::array<int, kCount> buttons_{};
};
