#pragma once

#include <array>
#include <string_view>

// The scenes the game loads by name, and the one the engine starts in.

/// The consent screen; the engine opens it at launch and nothing loads it by name.
inline constexpr std::string_view kStartScene = "start";
/// The main menu with the profile, the showroom and the level grid.
inline constexpr std::string_view kMenuScene = "mainmenu";
/// The lesson scene.
inline constexpr std::string_view kLessonScene = "gameplay";
/// The town to drive freely, with traffic and no lesson.
inline constexpr std::string_view kFreeRideScene = "freeride";

/// Every scene the game starts in or loads by name: a content folder must hold them all.
inline constexpr std::array kLoadedScenes = {kStartScene, kMenuScene, kLessonScene,
                                             kFreeRideScene};
