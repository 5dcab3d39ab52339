/*
 * Translates between input codes and their names, in both directions, by scanning one fixed table
 * for keys and another for gamepad buttons. The tables are separate because their numbers overlap:
 * 4 is "A" on the keyboard and "Back" on the gamepad. ControlBindings saves these names and uses
 * the lookups to decide what may be bound, so changing a name here makes bindings stored under the
 * old one unreadable.
 */
#include "game/progress/input_names.h"

#include <array>
#include <utility>

namespace {

struct Named {
    int code;
    std::string_view name;
};

// Letters, digits, the keys round them, the function keys, the editing block and the arrows.
// Escape is left out: it always pauses, and cancels a rebinding.
constexpr auto kKeys = std::to_array<Named>({
    {4, "A"}, {5, "B"}, {6, "C"}, {7, "D"}, {8, "E"}, {9, "F"}, {10, "G"}, {11, "H"},
    {12, "I"}, {13, "J"}, {14, "K"}, {15, "L"}, {16, "M"}, {17, "N"}, {18, "O"}, {19, "P"},
    {20, "Q"}, {21, "R"}, {22, "S"}, {23, "T"}, {24, "U"}, {25, "V"}, {26, "W"}, {27, "X"},
    {28, "Y"}, {29, "Z"}, {30, "1"}, {31, "2"}, {32, "3"}, {33, "4"}, {34, "5"}, {35, "6"},
    {36, "7"}, {37, "8"}, {38, "9"}, {39, "0"}, {40, "Return"}, {42, "Backspace"},
    {43, "Tab"}, {44, "Space"}, {45, "-"}, {46, "="}, {47, "["}, {48, "]"}, {49, "\\"},
    {51, ";"}, {52, "'"}, {53, "`"}, {54, ","}, {55, "."}, {56, "/"}, {58, "F1"},
    {59, "F2"}, {60, "F3"}, {61, "F4"}, {62, "F5"}, {63, "F6"}, {64, "F7"}, {65, "F8"},
    {66, "F9"}, {67, "F10"}, {68, "F11"}, {69, "F12"}, {73, "Insert"}, {74, "Home"},
    {75, "Page up"}, {76, "Delete"}, {77, "End"}, {78, "Page down"}, {79, "Right"},
    {80, "Left"}, {81, "Down"}, {82, "Up"}, {224, "Left Ctrl"}, {225, "Left Shift"},
    {226, "Left Alt"}, {228, "Right Ctrl"}, {229, "Right Shift"}, {230, "Right Alt"},
});

// Code 5 has no entry, so the guide button cannot be bound.
constexpr auto kButtons = std::to_array<Named>({
    {0, "South"}, {1, "East"}, {2, "West"}, {3, "North"}, {4, "Back"}, {6, "Start"},
    {7, "Left stick"}, {8, "Right stick"}, {9, "Left shoulder"}, {10, "Right shoulder"},
    {11, "Pad up"}, {12, "Pad down"}, {13, "Pad left"}, {14, "Pad right"},
});

// The view returned points into a string literal, so it stays valid for the whole run. An unlisted
// code gives an empty view, which callers test for.
template <std::size_t N>
std::string_view nameIn(const std::array<Named, N>& table, int code) {
    for (const Named& entry : table)
        if (entry.code == code) return entry.name;
    return {};
}

// Names must match exactly, including case: "Tab" gives 43, "tab" gives none. The first match
// wins, so names have to be unique within a table.
template <std::size_t N>
std::optional<int> codeIn(const std::array<Named, N>& table, std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const Named& entry : table)
        if (entry.name == name) return entry.code;
    return std::nullopt;
}

}  // namespace

std::string_view keyName(int code) { return nameIn(kKeys, code); }
std::optional<int> keyNamed(std::string_view name) { return codeIn(kKeys, name); }
std::string_view buttonName(int code) { return nameIn(kButtons, code); }
std::optional<int> buttonNamed(std::string_view name) { return codeIn(kButtons, name); }
