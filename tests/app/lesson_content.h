#pragma once

#include <filesystem>
#include <string>

namespace velorin::lessons {

/// The game's forty lessons, ten to a mode.
constexpr int kLevels = 40;
constexpr int kLevelsPerMode = 10;
/// A lesson still on its own straight strip drives along +z at x = 400 × its level number.
constexpr double kStripSpacing = 400;

/// The game's content folder.
std::filesystem::path contentFolder();
/// True when the lesson lies on the town: its file names the route it is driven along.
bool onTheTown(int level);
/// Seconds after the lesson scene starts when the car is handed over: after the introduction
/// in the first mode, at once in the others.
double drivingBegins(int level);
/// The script command that drives the lesson as a careful driver: its route on the town, or
/// the lane of the straight strip it still lies on.
std::string carefulDrive(int level);

}  // namespace velorin::lessons
