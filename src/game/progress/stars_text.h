#pragma once

#include <string>

/// The most stars a lesson earns.
inline constexpr int kMostStars = 3;

/// Stars as the end panels and the level grid draw them, filled then empty ("★★☆"); none for 0.
std::string starsText(int stars);
