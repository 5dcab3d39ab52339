#pragma once

// Level numbers 0 to 39 come in four modes of ten; every room works them out here.

/// Number of level numbers in one mode.
inline constexpr int kLevelsPerMode = 10;
/// Number of modes.
inline constexpr int kModeCount = 4;
/// Number of level numbers in all.
inline constexpr int kLevelCount = kModeCount * kLevelsPerMode;

/// True for a level number from 0 to 39.
constexpr bool validLevelNumber(int levelNumber) {
    return levelNumber >= 0 && levelNumber < kLevelCount;
}

/// The mode (1 to 4) that a level number belongs to; 0 for an invalid level number.
constexpr int levelMode(int levelNumber) {
    return validLevelNumber(levelNumber) ? levelNumber / kLevelsPerMode + 1 : 0;
}

/// The lesson number the player sees (1 to 10 within the mode); 0 for an invalid level number.
constexpr int lessonNumber(int levelNumber) {
    return validLevelNumber(levelNumber) ? levelNumber % kLevelsPerMode + 1 : 0;
}

/// The last level number of `mode` (1 to 4): 9, 19, 29 or 39.
constexpr int lastLevelOfMode(int mode) { return mode * kLevelsPerMode - 1; }

/// The vehicle slot that a lesson of this level number drives: slot 1 in mode 1, the selected
/// vehicle in mode 2, slot 3 in mode 3 and slot 2 in mode 4 (the selected one when invalid).
constexpr int drivenSlot(int levelNumber, int selectedVehicle) {
    constexpr int kSlots[] = {1, -1, 3, 2};
    const int mode = levelMode(levelNumber);
    if (mode == 0 || kSlots[mode - 1] < 0) return selectedVehicle;
    return kSlots[mode - 1];
}
