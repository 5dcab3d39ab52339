#pragma once

// The showroom and the jeep garage both browse four slots, 0 to 3, wrapping at either end.

/// Number of vehicles in the showroom and of jeeps in the garage.
inline constexpr int kSlotCount = 4;

/// True for a slot from 0 to 3.
constexpr bool isSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

/// The slot after `slot`; from the last, or from no slot at all, it wraps to 0.
constexpr int nextSlot(int slot) { return isSlot(slot) && slot + 1 < kSlotCount ? slot + 1 : 0; }

/// The slot before `slot`; from the first, or from no slot at all, it wraps to the last.
constexpr int previousSlot(int slot) { return isSlot(slot) && slot > 0 ? slot - 1 : kSlotCount - 1; }
