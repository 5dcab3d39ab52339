#pragma once

#include <string>

// Names of the persistent keys that carry a number, in plain decimal.

/// The completion key of a level number: "Level" + N.
std::string completionKey(int levelNumber);
/// The unlock marker numbered n: "l" + n (marker n + 1 belongs to level number n).
std::string unlockMarkerKey(int n);
/// The ownership flag of showroom vehicle `index`: "Vehicle" + N.
std::string vehicleKey(int index);
/// The best stars (1 to 3) earned in the lesson of a level number: "coach.stars" + N. The
/// coach's keys have a prefix of their own, apart from every other key of the store.
std::string bestStarsKey(int levelNumber);
