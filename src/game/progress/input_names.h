#pragma once

// Names of keyboard keys and gamepad buttons as the settings show them and the store keeps
// them. Keys are numbered by their keyboard usage (the window's scancodes), gamepad buttons in
// the order south, east, west, north, back, guide, start, sticks, shoulders, then the pad's
// up, down, left and right.

#include <optional>
#include <string_view>

/// The name of keyboard key `code`; empty for a key the game does not offer.
std::string_view keyName(int code);
/// The key a name stands for; none for a name no offered key has.
std::optional<int> keyNamed(std::string_view name);
/// The name of gamepad button `code`; empty for a button the game does not offer.
std::string_view buttonName(int code);
/// The button a name stands for; none for a name no offered button has.
std::optional<int> buttonNamed(std::string_view name);
