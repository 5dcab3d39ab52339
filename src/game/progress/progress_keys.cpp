/*
 * Builds store key names by joining a fixed prefix and a decimal number; store_keys.cpp spells the
 * same four prefixes, so both must change together.
 */
#include "game/progress/progress_keys.h"

std::string completionKey(int levelNumber) { return "Level" + std::to_string(levelNumber); }

std::string unlockMarkerKey(int n) { return "l" + std::to_string(n); }

std::string vehicleKey(int index) { return "Vehicle" + std::to_string(index); }

std::string bestStarsKey(int levelNumber) { return "coach.stars" + std::to_string(levelNumber); }
